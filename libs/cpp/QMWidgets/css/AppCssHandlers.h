#pragma once

namespace QMWidgets {

struct AppHandlers;

// Fills in what the application object opens from this folder: the style-sheet editor.
void fillCssHandlers(AppHandlers &handlers);

} // namespace QMWidgets
