/*
 * Checks a web link and hands it to xdg-open in a separate process. openURL() filters through
 * isOpenableUrl() before it calls the spawner, which is spawnDetached() unless the constructor was
 * given another. A true answer means that the program was started, not that a page appeared.
 */
#include "platform/desktop/XdgUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/stage/Log.hpp"

#include <algorithm>
#include <cctype>
#include <thread>

extern char** environ;

namespace desktop {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    // Without this check std::equal would read past the end of a shorter text.
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

XdgUrlOpener::XdgUrlOpener() : spawner_(&XdgUrlOpener::spawnDetached) {}

XdgUrlOpener::XdgUrlOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

bool XdgUrlOpener::isOpenableUrl(const std::string& url) {
    if (url.size() > kMaxUrlLength) {
        return false;
    }
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) {
        return false;
    }
    // Control characters and spaces have no place in a link and could confuse the opener.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the u <= 0x20 test,
        // refusing non-ASCII links.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool XdgUrlOpener::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        STAGE_LOG_INFO("openURL: refused a link that is not http(s)");
        return false;
    }
    if (!spawner_ || !spawner_({"xdg-open", url})) {
        STAGE_LOG_INFO("openURL: could not start xdg-open");
        return false;
    }
    return true;
}

bool XdgUrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    // The argument vector must end in a null pointer; the other entries borrow from argv, which
    // outlives the call.
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
        return false;
    }
    // waitpid blocks until the child exits, so it gets its own thread; unreaped, the child would
    // remain a zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace desktop
