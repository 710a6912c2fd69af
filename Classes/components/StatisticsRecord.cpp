/*
 * Writes a player's game totals as one JSON object and reads them back under strict checks.
 * Reading goes from the shape of each field to the sums and limits that tie the fields together.
 * The first failed check gives up the whole text, so a caller gets a complete, consistent record
 * or nothing. Field names must stay the same in toText and fromText.
 */
#include "Classes/components/StatisticsRecord.hpp"

#include <nlohmann/json.hpp>

namespace drel {

namespace {

// Text carrying another number is refused, so changing it makes the records stored before
// unreadable unless fromText also learns their form.
constexpr int kFormat = 1;

bool readCount(const nlohmann::json& doc, const char* name, long long& out) {
    const auto found = doc.find(name);
    if (found == doc.end() || !found->is_number_integer() || found->get<long long>() < 0) {
        return false;
    }
    out = found->get<long long>();
    return true;
}

bool readInteger(const nlohmann::json& doc, const char* name, long long& out) {
    const auto found = doc.find(name);
    if (found == doc.end() || !found->is_number_integer()) {
        return false;
    }
    out = found->get<long long>();
    return true;
}

} // namespace

std::string StatisticsRecord::toText() const {
    nlohmann::json doc{{"format", kFormat},  {"games", games}, {"firsts", firsts},
                       {"endings", endings}, {"best", best},   {"worst", worst},
                       {"last", lastGame},   {"money", money}};
    return doc.dump();
}

std::optional<StatisticsRecord> StatisticsRecord::fromText(const std::string& text) {
    // With exceptions switched off, a syntax error gives a discarded value, which is not an object
    // and fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.value("format", 0) != kFormat) {
        return std::nullopt;
    }
    StatisticsRecord record;
    const auto last = doc.find("last");
    // Best and worst may be negative but not crossed: worst 300 with best 200 is refused.
    if (!readCount(doc, "games", record.games) || !readCount(doc, "firsts", record.firsts) ||
        !readInteger(doc, "best", record.best) || !readInteger(doc, "worst", record.worst) ||
        last == doc.end() || !last->is_number_unsigned() || record.firsts > record.games ||
        record.worst > record.best) {
        return std::nullopt;
    }
    record.lastGame = last->get<std::uint64_t>();
    const auto endings = doc.find("endings");
    if (endings == doc.end() || !endings->is_array() || endings->size() != kGameEndingCount) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kGameEndingCount; ++i) {
        const auto& count = (*endings)[i];
        if (!count.is_number_integer() || count.get<long long>() < 0) {
            return std::nullopt;
        }
        record.endings[i] = count.get<long long>();
    }
    // Every game has exactly one ending: a record whose endings do not add up to its games is
    // damaged, and its shares would read as nonsense ("500%").
    long long endingTotal = 0;
    for (const long long count : record.endings) {
        // The counts come from the text and may be huge, and signed overflow is undefined
        // behaviour, so an overflowing sum is refused.
        if (__builtin_add_overflow(endingTotal, count, &endingTotal)) {
            return std::nullopt;
        }
    }
    if (endingTotal != record.games) {
        return std::nullopt;
    }
    const auto money = doc.find("money");
    // Fewer points than games is accepted, because the list stops at 200; 4 points for 3 games is
    // not.
    if (money == doc.end() || !money->is_array() || money->size() > kChartGames ||
        static_cast<long long>(money->size()) > record.games) {
        return std::nullopt;
    }
    for (const auto& amount : *money) {
        if (!amount.is_number_integer()) {
            return std::nullopt;
        }
        record.money.push_back(amount.get<long long>());
    }
    return record;
}

} // namespace drel
