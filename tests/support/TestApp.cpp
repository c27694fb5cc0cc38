/*
 * Makes a temporary home for the test executable and points the environment at it before the
 * application object exists. It then creates that object and registers the dialog and style-sheet
 * handlers.
 */
#include "TestApp.h"

#include "QMWidgets/app/App.h"
#include "QMWidgets/app/AppHandlers.h"
#include "QMWidgets/css/AppCssHandlers.h"
#include "QMWidgets/dialogs/AppDialogHandlers.h"
#include "TestHome.h"

#include <QDir>

namespace {
QString s_homePath;
}

TestApp::TestApp(int &argc, char **argv)
{
    // qFatal ends the process, so no test runs against the real home.
    if (!m_home.isValid())
        qFatal("cannot create a temporary home: %s", qPrintable(m_home.errorString()));
    // Kept in a file-level variable because homePath is static and has no object to ask.
    s_homePath = QDir(m_home.path()).canonicalPath();
    pointHomeAt(s_homePath);
    // As the program does: pictures at the screen's pixel ratio.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    m_app = std::make_unique<QMWidgets::App>(argc, argv, QStringLiteral("Borlune"), QStringLiteral("Tarsel"));
    fillAppHandlers();
}

TestApp::~TestApp() = default;

void fillAppHandlers()
{
    QMWidgets::AppHandlers &handlers = QMWidgets::AppHandlers::instance();
    QMWidgets::fillDialogHandlers(handlers);
    QMWidgets::fillCssHandlers(handlers);
}

QString TestApp::homePath()
{
    return s_homePath;
}
