#include "customscriptfactory.h"

// The key-map-driven strategy is not part of this build yet: no strategy is
// made and the controller stays with the plain mapping.
namespace CustomScriptFactory {

KeyMappingBase *createCustomScriptKeyMapping(InputMappingController *, QObject *)
{
    return nullptr;
}

void setKeyMapJson(KeyMappingBase *, const QString &) {}

bool hasScense(KeyMapObj *, int)
{
    return false;
}

} // namespace CustomScriptFactory
