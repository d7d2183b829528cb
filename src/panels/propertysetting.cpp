/*
 * Builds the common base of the panels by passing the parent to QWidget.
 */
#include "propertysetting.h"

PropertySetting::PropertySetting(QWidget *parent)
    : QWidget(parent)
{}
