#include "scripting/engine/ScriptEngineEvents.h"
