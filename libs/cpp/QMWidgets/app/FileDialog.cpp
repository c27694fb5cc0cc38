#include "QMWidgets/app/FileDialog.h"

#include "QMWidgets/app/ModalRun.h"
#include "QMWidgets/app/WindowFit.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace QMWidgets {

namespace {
// Runs a modal dialog owned by the caller's window; the selected-filter text is left alone.
QStringList askForFiles(QWidget *parent, const QString &caption, const QString &directory, const QString &filter,
                        QFileDialog::FileMode fileMode, QFileDialog::AcceptMode acceptMode,
                        QFileDialog::Options options)
{
    // On the heap: the parent may be deleted while the dialog runs, and the dialog with it.
    auto *dialog = new QFileDialog(parent, caption, directory, filter);
    dialog->setFileMode(fileMode);
    dialog->setAcceptMode(acceptMode);
    dialog->setOptions(options);
    // Qt places the dialog by a guess at the frame: it is moved on to the screen once framed.
    fitIntoScreen(dialog);
    return runModal(dialog, [](QFileDialog *asked, int result) {
               return result == QDialog::Accepted ? asked->selectedFiles() : QStringList();
           }).value_or(QStringList());
}
}

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getOpenFileName(parent, caption, directory, filter, selectedFilter, options);
    return askForFiles(parent, caption, directory, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen,
                       options).value(0);
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter, options);
    return askForFiles(parent, caption, directory, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave,
                       options).value(0);
}

QString FileDialog::getSaveFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &start,
                                             const QString &filter, const QString &suffix, SuffixRule rule)
{
    const QPointer<QWidget> owner(parent);
    QString offered = start;
    for (;;) {
        // The dialog would ask about the name as typed, which may not be the name written: the question comes
        // below, about the completed name.
        QString name = getSaveFileName(parent, caption, offered, filter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty() || (parent && !owner))
            return QString();
        const bool complete = rule == SuffixRule::UnlessPresent ? !name.endsWith(suffix)
                                                                : QFileInfo(name).suffix().isEmpty();
        if (complete)
            name += suffix;
        // A folder of that name is not replaced: writing to it fails and says so.
        const QFileInfo target(name);
        if (!target.exists() || target.isDir())
            return name;
        auto *question = new QMessageBox(QMessageBox::Warning, caption,
                                         tr("%1 already exists.\nDo you want to replace it?")
                                             .arg(QDir::toNativeSeparators(name)),
                                         QMessageBox::Yes | QMessageBox::No, parent);
        question->setDefaultButton(QMessageBox::No);
        const std::optional<int> answer = runModal(question, [](QMessageBox *box, int) {
            return int(box->standardButton(box->clickedButton()));
        });
        if (!answer || (parent && !owner))
            return QString();
        if (*answer == QMessageBox::Yes)
            return name;
        offered = name;
    }
}

QStringList FileDialog::getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                         const QString &filter, QString *selectedFilter,
                                         QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getOpenFileNames(parent, caption, directory, filter, selectedFilter, options);
    return askForFiles(parent, caption, directory, filter, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen,
                       options);
}

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                                         QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getExistingDirectory(parent, caption, directory, options);
    return askForFiles(parent, caption, directory, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen,
                       options).value(0);
}

} // namespace QMWidgets
