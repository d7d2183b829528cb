/*
 * Builds the key-map-driven strategy and reaches its own functions through the base pointer, so
 * callers need only the base type.
 */
#include "customscriptfactory.h"

#include "keymapping/engine/customscriptkeymapping.h"
#include "keymapping/model/keymapobj.h"

namespace CustomScriptFactory {

KeyMappingBase *createCustomScriptKeyMapping(InputMappingController *controller, QObject *parent)
{
    return new CustomScriptKeyMapping(controller, parent);
}

void setKeyMapJson(KeyMappingBase *mapping, const QString &keyMapJson)
{
    // A null mapping, or one of another class, is left as it is.
    if (auto *custom = qobject_cast<CustomScriptKeyMapping *>(mapping))
        custom->setKeyMapJson(keyMapJson);
}

bool hasScense(KeyMapObj *keyMap, int scenseId)
{
    return keyMap && keyMap->getScenseById(scenseId) != nullptr;
}

} // namespace CustomScriptFactory
