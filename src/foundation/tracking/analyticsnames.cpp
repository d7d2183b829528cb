/*
 * Defines the texts behind the shared event names. They are ordinary global objects, so static
 * initialisers in other source files must not read them: the language does not fix which file is
 * initialised first.
 */
#include "analyticsnames.h"

namespace AnalyticsNames {

// Each action's text equals its identifier. The text is what goes out as the event name, so
// editing one starts a new event instead of renaming the old one.
const QString wp_init = QStringLiteral("wp_init");
const QString wp_show = QStringLiteral("wp_show");
const QString wp_crash = QStringLiteral("wp_crash");
const QString wp_auto_connect = QStringLiteral("wp_auto_connect");
const QString wp_devices_count = QStringLiteral("wp_devices_count");
const QString wp_device_connected = QStringLiteral("wp_device_connected");
const QString wp_device_disconnected = QStringLiteral("wp_device_disconnected");
const QString wp_launch_btn_click = QStringLiteral("wp_launch_btn_click");
const QString wp_device_btn_click = QStringLiteral("wp_device_btn_click");
const QString wp_app_bing_to_front = QStringLiteral("wp_app_bing_to_front");
const QString wp_dev_connected = QStringLiteral("wp_dev_connected");
// GAnalytics::buildPayload compares the action with this text as a literal to add the device_model
// property; change both together.
const QString wp_dev_model = QStringLiteral("wp_dev_model");
const QString wp_guide_show = QStringLiteral("wp_guide_show");
const QString wp_scene_change = QStringLiteral("wp_scene_change");
const QString wp_keysetter_btn_click = QStringLiteral("wp_keysetter_btn_click");
const QString wp_keysetter_shortcut = QStringLiteral("wp_keysetter_shortcut");
const QString wp_start_set_key = QStringLiteral("wp_start_set_key");
const QString wp_saved_set_key = QStringLiteral("wp_saved_set_key");
// A value passed with an action is joined to its name: this one with "12" is sent as
// "wp_saved_key_count_12".
const QString wp_saved_key_count = QStringLiteral("wp_saved_key_count");
const QString wp_saved_key_script_count = QStringLiteral("wp_saved_key_script_count");
const QString wp_saved_key_smart_count = QStringLiteral("wp_saved_key_smart_count");
const QString wp_saved_mouse_count = QStringLiteral("wp_saved_mouse_count");
const QString wp_saved_scene_count = QStringLiteral("wp_saved_scene_count");
const QString wp_saved_scene_fp_count = QStringLiteral("wp_saved_scene_fp_count");
const QString wp_update_btn_click = QStringLiteral("wp_update_btn_click");
const QString wp_update_done = QStringLiteral("wp_update_done");
const QString wp_update_fail = QStringLiteral("wp_update_fail");

// Unlike the actions, the categories and pages drop their prefix in the text.
const QString category_interact = QStringLiteral("interact");
const QString category_system = QStringLiteral("system");

const QString page_launch = QStringLiteral("launch");
const QString page_device = QStringLiteral("device");
const QString page_connected = QStringLiteral("connected");
const QString page_keysetter = QStringLiteral("keysetter");
const QString page_update = QStringLiteral("update");
// The same text as category_system, so the two cannot be told apart by value.
const QString page_system = QStringLiteral("system");

} // namespace AnalyticsNames
