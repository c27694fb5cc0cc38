/*
 * Gives the application's handlers a way to open the style-sheet editor.
 */
#include "QMWidgets/css/AppCssHandlers.h"

#include "QMWidgets/app/AppHandlers.h"
#include "QMWidgets/css/CssEditor.h"

namespace QMWidgets {

void fillCssHandlers(AppHandlers &handlers)
{
    // Each call opens one more editor, a top-level window without a parent.
    handlers.showCssEditor = [] { (new CssEditor(nullptr))->show(); };
}

} // namespace QMWidgets
