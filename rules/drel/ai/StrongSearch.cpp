#include "rules/drel/ai/StrongSearch.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "rules/drel/ai/RootBandit.hpp"

#include <algorithm>
#include <chrono>
#include <future>

namespace engine_kiro::drel::ai {

namespace {

std::int64_t steadyMicroseconds() {
    auto const now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// The work after the last iteration (handing back the statistics, joining the jobs) is kept
// inside the budget by stopping this much before it ends.
constexpr std::int64_t kFinishingMarginUs = 300;

// Nodes laid out before the first tree of a job, so most trees never grow the arena.
constexpr std::size_t kInitialNodes = 65536;

void addStats(std::vector<RootMoveStats>& total, std::vector<RootMoveStats> const& more) {
    for (RootMoveStats const& move : more) {
        auto const same = std::find_if(total.begin(), total.end(), [&](RootMoveStats const& m) {
            return m.action.hash() == move.action.hash();
        });
        if (same == total.end()) {
            total.push_back(move);
        } else {
            same->visits += move.visits;
            same->reward += move.reward;
        }
    }
}

std::vector<Action> legalMoves(State const& state) {
    return state.isOver() ? std::vector<Action>{} : state.getActions();
}

} // namespace

StrongSearch::StrongSearch(Settings settings) : settings_(settings), clock_(steadyMicroseconds) {}

Action StrongSearch::chooseAction(SeatView const& view) const {
    std::vector<Action> const moves = legalMoves(view.getMaskedState());
    if (moves.empty()) {
        return Action::createNullAction();
    }
    if (moves.size() == 1) {
        return moves.front();
    }
    Action const chosen = mostVisited(searchRoot(view));
    // Every root move is legal in the real game too (it depends only on the seat's own cards
    // and the public ones); a search that found nothing still answers legally.
    for (Action const& move : moves) {
        if (move.hash() == chosen.hash() && chosen.getType() != Action::Type::Null) {
            return move;
        }
    }
    return moves.front();
}

std::vector<RootMoveStats> StrongSearch::searchRoot(SeatView const& view) const {
    std::int64_t const start = clock_();
    std::uint32_t const jobs = std::max<std::uint32_t>(settings_.threadCount, 1);
    std::vector<std::future<std::vector<RootMoveStats>>> futures;
    futures.reserve(jobs);
    if (jobs == 1) {
        futures.push_back(std::async(std::launch::deferred,
                                     [this, &view, start] { return runJob(view, start); }));
    } else {
        // Each job draws from a stream of its own, so a seeded run repeats however the threads
        // are scheduled.
        std::uint32_t const base = core::RandomSeed::mersenneTwister()() >> 4;
        for (std::uint32_t job = 0; job < jobs; ++job) {
            std::uint32_t const stream = base * 8 + job + 1;
            futures.push_back(std::async(std::launch::async, [this, &view, start, stream] {
                core::RandomSeed::useStream(stream);
                return runJob(view, start);
            }));
        }
    }
    std::vector<RootMoveStats> total;
    for (auto& future : futures) {
        addStats(total, future.get());
    }
    return total;
}

// The trees of a job share its deadline: tree i searches until i + 1 shares of the time have
// passed, so the re-deals and the last iteration of each tree come out of the next one's share.
std::vector<RootMoveStats> StrongSearch::runJob(SeatView const& view, std::int64_t start) const {
    if (settings_.flatWorlds > 0) {
        return runFlatJob(view, start);
    }
    std::uint32_t const trees = std::max<std::uint32_t>(settings_.treesPerThread, 1);
    std::int64_t const totalUs =
        std::max<std::int64_t>(settings_.time * 1000 - kFinishingMarginUs, 0);
    std::uint32_t const cap = settings_.iterationsPerTree;
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();
    WorldTree tree(settings_.tree);
    tree.reserve(kInitialNodes);
    std::vector<RootMoveStats> total;
    for (std::uint32_t i = 0; i < trees; ++i) {
        std::int64_t const deadline = start + totalUs * (i + 1) / trees;
        if (cap == 0 && i > 0 && clock_() >= deadline) {
            continue;
        }
        State const world =
            HandInference::deal(view, settings_.dealCandidates, generator, settings_.weights);
        WorldTree::Stop const stop = [this, cap, deadline](std::uint32_t iterations) {
            return cap > 0 ? iterations >= cap : clock_() >= deadline;
        };
        addStats(total, tree.search(world, stop, generator));
    }
    return total;
}

// The worlds are dealt first (their cost comes out of the time), then searched together.
std::vector<RootMoveStats> StrongSearch::runFlatJob(SeatView const& view,
                                                    std::int64_t start) const {
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();
    RootBandit bandit(settings_.tree, settings_.raceConfidence);
    bandit.setFeeding(settings_.ownFeedWeight, settings_.otherFeedWeight,
                      settings_.rootFeedPenalty);
    bandit.setLookahead(settings_.lookahead);
    bandit.setOwnLiveNearMelds(settings_.ownLiveNearMelds);
    std::vector<Action> const moves = legalMoves(view.getMaskedState());
    if (settings_.paired) {
        std::uint32_t const cap =
            settings_.iterationsPerTree * std::max<std::uint32_t>(settings_.treesPerThread, 1);
        std::int64_t const deadline =
            start + std::max<std::int64_t>(settings_.time * 1000 - kFinishingMarginUs, 0);
        // A round plays every move still compared and cannot be cut short, so none starts
        // unless one half as long again as the last still ends in time.
        std::uint32_t const limit = settings_.playoutLimit;
        std::uint32_t const floor = settings_.playoutFloor;
        RootBandit::Stop const stop = [this, cap, limit, floor, deadline,
                                       last = start](std::uint32_t iterations) mutable {
            if (limit > 0 && iterations >= limit) {
                return true;
            }
            if (cap > 0) {
                return iterations >= cap;
            }
            if (iterations < floor) {
                return false;
            }
            std::int64_t const now = clock_();
            std::int64_t const round = now - last;
            last = now;
            return now + round + round / 2 >= deadline;
        };
        RootBandit::DealWorld const deal = [this, &view, &generator] {
            return HandInference::deal(view, settings_.dealCandidates, generator,
                                       settings_.weights);
        };
        return bandit.searchPaired(moves, deal, stop, generator);
    }
    std::vector<State> worlds;
    worlds.reserve(settings_.flatWorlds);
    // A position whose re-deals keep giving a hand that wins at once makes each deal slow, so
    // dealing stops after a tenth of the time, with at least one world.
    std::int64_t const dealingEnds = start + settings_.time * 100;
    for (std::uint32_t i = 0; i < settings_.flatWorlds; ++i) {
        if (i > 0 && settings_.iterationsPerTree == 0 && clock_() >= dealingEnds) {
            break;
        }
        worlds.push_back(
            HandInference::deal(view, settings_.dealCandidates, generator, settings_.weights));
    }
    std::uint32_t const cap =
        settings_.iterationsPerTree * std::max<std::uint32_t>(settings_.treesPerThread, 1);
    std::int64_t const deadline =
        start + std::max<std::int64_t>(settings_.time * 1000 - kFinishingMarginUs, 0);
    RootBandit::Stop const stop = [this, cap, deadline](std::uint32_t iterations) {
        return cap > 0 ? iterations >= cap : clock_() >= deadline;
    };
    return bandit.search(moves, worlds, stop, generator);
}

Action StrongSearch::mostVisited(std::vector<RootMoveStats> const& moves) {
    RootMoveStats const* best = nullptr;
    for (RootMoveStats const& move : moves) {
        if (best == nullptr || move.visits > best->visits ||
            (move.visits == best->visits && move.visits > 0 &&
             move.reward / static_cast<float>(move.visits) >
                 best->reward / static_cast<float>(best->visits))) {
            best = &move;
        }
    }
    return best == nullptr ? Action::createNullAction() : best->action;
}

} // namespace engine_kiro::drel::ai
