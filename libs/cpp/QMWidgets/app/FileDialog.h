#pragma once

#include <QFileDialog>

namespace QMWidgets {

// Modal file dialogs. The callers pass the start directory and record the chosen path themselves;
// a cancelled dialog yields an empty text or list.
class FileDialog : public QFileDialog
{
    Q_OBJECT

public:
    static QString getOpenFileName(QWidget *parent = nullptr, const QString &caption = QString(),
                                   const QString &directory = QString(), const QString &filter = QString(),
                                   QString *selectedFilter = nullptr, QFileDialog::Options options = {});
    static QString getSaveFileName(QWidget *parent = nullptr, const QString &caption = QString(),
                                   const QString &directory = QString(), const QString &filter = QString(),
                                   QString *selectedFilter = nullptr, QFileDialog::Options options = {});

    // How the name chosen in a save dialog is completed with the suffix of its file type.
    enum class SuffixRule {
        UnlessPresent, // added unless the name ends with it, letter case counting
        UnlessAny      // added only to a name without any suffix
    };
    // Asks for the name to save under and completes it with the suffix before anything is asked about it: an
    // existing file of the completed name is replaced only when the user says so, and No asks for another name.
    // Empty when the user cancelled, or when the parent went while the dialog or the question was up.
    static QString getSaveFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &start,
                                             const QString &filter, const QString &suffix,
                                             SuffixRule rule = SuffixRule::UnlessPresent);
    static QStringList getOpenFileNames(QWidget *parent = nullptr, const QString &caption = QString(),
                                        const QString &directory = QString(), const QString &filter = QString(),
                                        QString *selectedFilter = nullptr, QFileDialog::Options options = {});
    static QString getExistingDirectory(QWidget *parent = nullptr, const QString &caption = QString(),
                                        const QString &directory = QString(),
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);
};

} // namespace QMWidgets
