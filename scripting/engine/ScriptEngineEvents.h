#pragma once

#include <QObject>
#include <QString>

namespace QMMistlark {

// What an engine tells the Editor and the waits of its script. Not signals of the engine itself: a script finds the
// engine among its Editor's children and could emit them, with a report of any size or a stop of its own. No script
// reaches this object: it has no parent and no script is handed it.
class ScriptEngineEvents : public QObject
{
    Q_OBJECT

signals:
    // Every wait, dialog and include check of the script ends at once.
    void waitsCancelled();
    // Something the script asked for was refused; its window shows why in red.
    void refusalReported(const QString &text);
    // The script's own call asks for its run to end as Stop would end it.
    void stopRequested();
};

} // namespace QMMistlark
