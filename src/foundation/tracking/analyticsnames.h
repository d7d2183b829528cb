/*
 * Declares the names that event senders share, so that a mistyped name fails to compile instead of
 * going out as a new event. The values live in analyticsnames.cpp, and a name added here needs a
 * definition there or its users will not link.
 */
#pragma once

#include <QString>

// The fixed vocabulary of usage events: callers take page, category and action
// names from here and never spell them themselves.
namespace AnalyticsNames {

// Actions, passed as the action argument of GAnalytics::sendEvent.
extern const QString wp_init;
extern const QString wp_show;
extern const QString wp_crash;
extern const QString wp_auto_connect;
extern const QString wp_devices_count;
extern const QString wp_device_connected;
extern const QString wp_device_disconnected;
extern const QString wp_launch_btn_click;
extern const QString wp_device_btn_click;
extern const QString wp_app_bing_to_front;
extern const QString wp_dev_connected;
extern const QString wp_dev_model;
extern const QString wp_guide_show;
extern const QString wp_scene_change;
extern const QString wp_keysetter_btn_click;
extern const QString wp_keysetter_shortcut;
extern const QString wp_start_set_key;
extern const QString wp_saved_set_key;
extern const QString wp_saved_key_count;
extern const QString wp_saved_key_script_count;
extern const QString wp_saved_key_smart_count;
extern const QString wp_saved_mouse_count;
extern const QString wp_saved_scene_count;
extern const QString wp_saved_scene_fp_count;
extern const QString wp_update_btn_click;
extern const QString wp_update_done;
extern const QString wp_update_fail;

extern const QString category_interact;
extern const QString category_system;

// Pages; GAnalytics::buildPayload writes the page into the event's "category" parameter, and for
// "page_view" also into its title.
extern const QString page_launch;
extern const QString page_device;
extern const QString page_connected;
extern const QString page_keysetter;
extern const QString page_update;
extern const QString page_system;

} // namespace AnalyticsNames
