#include "QMWidgets/app/AppHandlers.h"

namespace QMWidgets {

// Made on first use; the program fills it in as it starts.
AppHandlers &AppHandlers::instance()
{
    static AppHandlers handlers;
    return handlers;
}

} // namespace QMWidgets
