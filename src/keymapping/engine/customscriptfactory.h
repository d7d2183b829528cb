#pragma once

#include <QString>

class InputMappingController;
class KeyMapObj;
class KeyMappingBase;
class QObject;

// What the controller needs of the key-map-driven strategy, kept apart so the
// controller does not depend on how that strategy is built.
namespace CustomScriptFactory {

// A new CustomScriptKeyMapping, or null where it is not available; the caller
// then keeps the plain mapping.
KeyMappingBase *createCustomScriptKeyMapping(InputMappingController *controller, QObject *parent);

// Loads the key-map text into a strategy made by createCustomScriptKeyMapping.
void setKeyMapJson(KeyMappingBase *mapping, const QString &keyMapJson);

// True when the key map holds a scene with this id.
bool hasScense(KeyMapObj *keyMap, int scenseId);

} // namespace CustomScriptFactory
