/*
 * Translates a plugin kind and variant into the name the plugin kit knows, and loads, unloads or
 * reports plugins by that name. The constructor fills the process-wide PluginTypes tables, so an
 * instance must have been built before those tables are of use. The public functions only fix the
 * Kind through their parameter type and forward to the load, unload and nameOf templates.
 * Unloading a plugin and destroying the manager also drop what AdmobProtocolAds remembers per
 * plugin object, and that has to happen before the kit lets go of the plugins.
 */
#include "Classes/plugin/VantorixPluginManager.hpp"

#include "Classes/plugin/AdmobProtocolAds.hpp"

namespace vantorix::plugin {

namespace {

// Each table is assigned as a whole, so building a new manager after end() gives the same content
// again and discards entries added in between.
void fillNames() {
    PluginTypes<AnalyticsPluginType>::registeredPlugins = {
        {AnalyticsPluginType::Flurry, "AnalyticsFlurry"},
        {AnalyticsPluginType::Google, "AnalyticsGoogle"}};
    // The name carries the kind as well as the variant, since variants repeat across kinds: Flurry
    // is "AdsFlurry" here but "AnalyticsFlurry" above.
    PluginTypes<AdsPluginType>::registeredPlugins = {{AdsPluginType::AdColony, "AdsColony"},
                                                     {AdsPluginType::Admob, "AdsAdmob"},
                                                     {AdsPluginType::Chartboost, "AdsChartboost"},
                                                     {AdsPluginType::Facebook, "AdsFacebook"},
                                                     {AdsPluginType::Flurry, "AdsFlurry"},
                                                     {AdsPluginType::Vungle, "AdsVungle"},
                                                     {AdsPluginType::Unity, "AdsUnity"}};
    PluginTypes<DataPluginType>::registeredPlugins = {
        {DataPluginType::GooglePlay, "DataGooglePlay"}};
    PluginTypes<SocialPluginType>::registeredPlugins = {
        {SocialPluginType::Facebook, "SocialFacebook"},
        {SocialPluginType::GameCenter, "SocialGameCenter"},
        {SocialPluginType::GooglePlay, "SocialGooglePlay"}};
    PluginTypes<UserPluginType>::registeredPlugins = {
        {UserPluginType::Facebook, "UserFacebook"},
        {UserPluginType::GameCenter, "UserGameCenter"},
        {UserPluginType::GooglePlay, "UserGooglePlay"},
        {UserPluginType::GooglePlus, "UserGooglePlus"}};
    PluginTypes<BaaSPluginType>::registeredPlugins = {{BaaSPluginType::Baasbox, "BaaSBaasbox"},
                                                      {BaaSPluginType::Parse, "BaaSParse"}};
    PluginTypes<SharePluginType>::registeredPlugins = {
        {SharePluginType::Facebook, "ShareFacebook"},
        {SharePluginType::GooglePlus, "ShareGooglePlus"}};
}

} // namespace

// Not destroyed at exit: its destructor ends the kit's manager, which may already be gone by
// then. Only end() destroys it.
VantorixPluginManager*& VantorixPluginManager::instanceSlot() {
    // Handed out by reference so that getInstance() and end() change the same pointer.
    static VantorixPluginManager* slot = nullptr;
    return slot;
}

// Builds the manager on first use. The check and the creation are not locked, so calls have to
// come from one thread.
VantorixPluginManager& VantorixPluginManager::getInstance() {
    auto& slot = instanceSlot();
    if (slot == nullptr) {
        slot = new VantorixPluginManager();
    }
    return *slot;
}

// Deleting a null pointer does nothing, so calling this twice or before the first getInstance()
// has no effect. References obtained earlier are invalid afterwards.
void VantorixPluginManager::end() {
    auto& slot = instanceSlot();
    delete slot;
    // Without this reset the next getInstance() would return the deleted object instead of
    // building a new one.
    slot = nullptr;
}

VantorixPluginManager::VantorixPluginManager() : kit_(&plugin_kit::PluginManager::getInstance()) {
    fillNames();
}

VantorixPluginManager::~VantorixPluginManager() {
    // The remembered sizes are keyed by plugin object. They go before the kit's manager ends, as
    // entries left behind could be taken for those of a later plugin at the same address.
    ads::AdmobProtocolAds::forgetAll();
    plugin_kit::PluginManager::end();
}

// Turns the empty text that PluginTypes gives for an unregistered value into nullopt:
// AdsPluginType::Admob answers "AdsAdmob", while a number cast to the enum without an entry
// answers nullopt.
template <typename Kind> std::optional<std::string> VantorixPluginManager::nameOf(Kind type) const {
    const std::string name = PluginTypes<Kind>::nameOf(type);
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

template <typename Kind> Plugin* VantorixPluginManager::load(Kind type) {
    // The kit's manager is rebuilt after end(); always ask for the current one.
    kit_ = &plugin_kit::PluginManager::getInstance();
    // An unregistered value is not caught here, unlike in unload: the empty name goes to the kit,
    // which has to answer null for it.
    return kit_->loadPlugin(PluginTypes<Kind>::nameOf(type));
}

template <typename Kind> void VantorixPluginManager::unload(Kind type) {
    const std::string name = PluginTypes<Kind>::nameOf(type);
    if (name.empty()) {
        return;
    }
    kit_ = &plugin_kit::PluginManager::getInstance();
    // loadPlugin serves as a lookup here. isLoaded is asked first so that a plugin is not loaded
    // merely to be unloaded, and the pointer must be fetched before unloadPlugin because it is the
    // key to forget.
    if (Plugin* plugin = kit_->isLoaded(name) ? kit_->loadPlugin(name) : nullptr) {
        // A later plugin may be built at the same address: its data must start empty.
        ads::AdmobProtocolAds::forget(plugin);
    }
    // Also reached when the plugin was not loaded; only a value without a name returns earlier.
    kit_->unloadPlugin(name);
}

// The templates are defined in this source file, so other files can reach them only through these
// plain functions. A new kind needs its enum, its table in fillNames and its own load, unload and
// getPluginName functions.
Plugin* VantorixPluginManager::loadAnalyticsPlugin(AnalyticsPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadAdsPlugin(AdsPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadDataPlugin(DataPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadSocialPlugin(SocialPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadUserPlugin(UserPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadBaaSPlugin(BaaSPluginType type) {
    return load(type);
}
Plugin* VantorixPluginManager::loadSharePlugin(SharePluginType type) {
    return load(type);
}

void VantorixPluginManager::unloadAnalyticsPlugin(AnalyticsPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadAdsPlugin(AdsPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadDataPlugin(DataPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadSocialPlugin(SocialPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadUserPlugin(UserPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadBaaSPlugin(BaaSPluginType type) {
    unload(type);
}
void VantorixPluginManager::unloadSharePlugin(SharePluginType type) {
    unload(type);
}

std::optional<std::string> VantorixPluginManager::getPluginName(AnalyticsPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(AdsPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(DataPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(SocialPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(UserPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(BaaSPluginType type) const {
    return nameOf(type);
}
std::optional<std::string> VantorixPluginManager::getPluginName(SharePluginType type) const {
    return nameOf(type);
}

} // namespace vantorix::plugin
