/*
 * Calls plugin methods by name and carries their later results back to a listener. The typed call
 * functions all go through invoke(), which looks up the handler, packs the parameters into one
 * argument and checks the kind of the answer. Results travel separately: reportResult() takes the
 * current listener and poster under the mutex, then delivers outside it. The method table is not
 * covered by that mutex.
 */
#include "platform/plugin-kit/PluginProtocol.hpp"

#include "platform/plugin-kit/PluginLog.hpp"

namespace plugin_kit {

const char* resultKindName(ResultKind kind) {
    switch (kind) {
    case ResultKind::Void:
        return "void";
    case ResultKind::Bool:
        return "bool";
    case ResultKind::Int:
        return "int";
    case ResultKind::Float:
        return "float";
    case ResultKind::String:
        return "text";
    }
    return "unknown";
}

PluginProtocol::PluginProtocol(std::string name) : name_(std::move(name)) {}

PluginProtocol::~PluginProtocol() = default;

bool PluginProtocol::hasMethod(const std::string& method) const {
    return methods_.count(method) != 0;
}

// Defining a name again replaces its earlier handler.
void PluginProtocol::defineMethod(const std::string& method, MethodHandler handler) {
    methods_[method] = std::move(handler);
}

// An unknown method or an answer of the wrong kind is logged and yields a default result. The kind
// is checked after the handler has run, so its effects remain even when its answer is dropped.
PluginResult PluginProtocol::invoke(const std::string& method, const PluginParams& params,
                                    ResultKind expected) {
    auto found = methods_.find(method);
    if (found == methods_.end()) {
        logError("plugin " + name_ + " has no method " + method);
        return {};
    }
    PluginResult result = found->second(makeMethodArgument(params));
    if (expected != ResultKind::Void && result.getKind() != expected) {
        logError("plugin " + name_ + " method " + method + " answers " +
                 resultKindName(result.getKind()) + ", asked for " + resultKindName(expected));
        return {};
    }
    return result;
}

void PluginProtocol::callFuncWithParam(const std::string& method, const PluginParams& params) {
    // Void switches off the kind check, so an answer of any kind is accepted and discarded.
    invoke(method, params, ResultKind::Void);
}

bool PluginProtocol::callBoolFuncWithParam(const std::string& method, const PluginParams& params) {
    PluginResult result = invoke(method, params, ResultKind::Bool);
    // The kind is tested again because invoke() may have returned its default result; false can
    // therefore also mean that the call failed.
    return result.getKind() == ResultKind::Bool && result.getBool();
}

int PluginProtocol::callIntFuncWithParam(const std::string& method, const PluginParams& params) {
    PluginResult result = invoke(method, params, ResultKind::Int);
    // Zero stands for a failed call as well as for a real answer of 0; hasMethod() tells
    // beforehand whether the name exists.
    return result.getKind() == ResultKind::Int ? result.getInt() : 0;
}

float PluginProtocol::callFloatFuncWithParam(const std::string& method,
                                             const PluginParams& params) {
    PluginResult result = invoke(method, params, ResultKind::Float);
    return result.getKind() == ResultKind::Float ? result.getFloat() : 0.0f;
}

std::string PluginProtocol::callStringFuncWithParam(const std::string& method,
                                                    const PluginParams& params) {
    PluginResult result = invoke(method, params, ResultKind::String);
    return result.getKind() == ResultKind::String ? result.getString() : std::string();
}

void PluginProtocol::setResultListener(ResultListener listener, ResultPoster poster) {
    // Both are replaced under one lock, so a report never pairs a new listener with an old poster.
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
    poster_ = std::move(poster);
}

void PluginProtocol::reportResult(int code, const std::string& message) {
    ResultListener listener;
    ResultPoster poster;
    {
        std::lock_guard lock(listenerMutex_);
        // Working on copies lets a listener call setResultListener() without deadlocking; a report
        // already past this point still reaches the previous listener.
        listener = listener_;
        poster = poster_;
    }
    if (!listener) {
        return;
    }
    if (poster) {
        // The task holds its own copies, since the poster may run it after this call has returned.
        poster([listener, code, message] { listener(code, message); });
        return;
    }
    listener(code, message);
}

} // namespace plugin_kit
