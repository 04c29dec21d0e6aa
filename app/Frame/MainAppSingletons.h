// The application singletons (auto objects), for the units below the root that reach them
// without the root: each is made on first use and lives while referenced.
#pragma once

#include "kit/runtime/jqobject.h"

namespace Agent {
class MessageAgent;
class EventAgent;
} // namespace Agent
namespace WidgetManager {
class WidgetManager;
}
namespace PersistentData {
class PersistentData;
}
namespace OptionDatabase {
class OptionDatabaseClass;
}
namespace Media {
class MediaWrapper;
}
namespace SkinBin {
class Wrapper;
}

extern const XAutoObject MainAppWidgetManager;
extern const XAutoObject MainAppPersistentData;
extern const XAutoObject MainAppEventAgent;
extern const XAutoObject MainAppMessageAgent;
extern const XAutoObject MainAppWrapper;
extern const XAutoObject MainAppOptionDB;
extern const XAutoObject MediaWrapper;

namespace MainApp {

WidgetManager::WidgetManager* TheWidgetManager();
PersistentData::PersistentData* ThePersistentData();
Agent::EventAgent* TheEventAgent();
Agent::MessageAgent* TheMessageAgent();
OptionDatabase::OptionDatabaseClass* TheOptionDB();
Media::MediaWrapper* TheMediaWrapper();
SkinBin::Wrapper* TheWrapper();

} // namespace MainApp
