#pragma once

#include "platform/plugin-kit/PluginParam.hpp"
#include "platform/plugin-kit/PluginResult.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace plugin_kit {

/// Receives a plugin's asynchronous results: a numeric code and a message.
using ResultListener = std::function<void(int code, const std::string& message)>;

/// Runs a task where the listener wants it run (for example queued for the main thread).
using ResultPoster = std::function<void(std::function<void()> task)>;

/// A plugin object: methods called by name with the calling convention of PluginParam, and a
/// result listener that the plugin may notify from any thread.
class PluginProtocol {
  public:
    using MethodHandler = std::function<PluginResult(const MethodArgument& argument)>;

    explicit PluginProtocol(std::string name);
    virtual ~PluginProtocol();

    PluginProtocol(const PluginProtocol&) = delete;
    PluginProtocol& operator=(const PluginProtocol&) = delete;

    const std::string& getPluginName() const { return name_; }
    bool hasMethod(const std::string& method) const;

    void callFuncWithParam(const std::string& method, const PluginParams& params = {});
    bool callBoolFuncWithParam(const std::string& method, const PluginParams& params = {});
    int callIntFuncWithParam(const std::string& method, const PluginParams& params = {});
    float callFloatFuncWithParam(const std::string& method, const PluginParams& params = {});
    std::string callStringFuncWithParam(const std::string& method, const PluginParams& params = {});

    /// Installs the listener. Without a poster results are delivered on the reporting thread;
    /// with one, each delivery is handed to the poster.
    void setResultListener(ResultListener listener, ResultPoster poster = {});

    /// Safe from any thread.
    void reportResult(int code, const std::string& message);

  protected:
    /// Declares a method; the handler's answer kind must match the kind the caller asks for.
    void defineMethod(const std::string& method, MethodHandler handler);

  private:
    PluginResult invoke(const std::string& method, const PluginParams& params, ResultKind expected);

    std::string name_;
    std::map<std::string, MethodHandler> methods_;
    mutable std::mutex listenerMutex_;
    ResultListener listener_;
    ResultPoster poster_;
};

} // namespace plugin_kit
