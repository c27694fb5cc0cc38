#pragma once

#include "MTools/FileText.h"

#include <QScopeGuard>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace QMMistlark {

class SyntaxHighlighter;

// The text of one script with its file name and modified flag. A script is read as MTools::decodeText() reads it and
// saved in the encoding it was read in, what was not edited byte for byte; a new script is UTF-8.
class DocWindow : public QTextEdit
{
    Q_OBJECT

public:
    explicit DocWindow(QWidget *parent = nullptr);

    QString fileName() const;
    // The name the questions about the text use: the file name, or "Untitled" for a text never saved.
    QString shownName() const;
    bool isModified() const;
    // How the file was read and is saved.
    MTools::TextEncoding encoding() const;

    // The saving behind save() and saveAs(), for callers that must know whether the text reached its file:
    // false when the user cancelled or the file could not be written (a warning has then been shown).
    bool saveDocument();
    bool saveDocumentAs();
    // Reads the file into the document without asking or warning: false, with the reason, when it cannot be
    // read, and the document stays as it was.
    bool load(const QString &path, QString *error = nullptr);
    // Asks whether to save a changed text: false when the user cancelled or the save failed.
    bool maybeSaveChanges();

signals:
    void changeWindowTitle(QString title);

public slots:
    void newFile();
    void open(const QString &path);
    void open();
    void save();
    void saveAs();
    void contentChanged();

private:
    bool writeTo(const QString &path);
    // The encoding a save writes the text in: the file's own, or UTF-8 where the user takes it for a character
    // that the file's cannot hold. False when the text cannot be saved (a warning has then been shown).
    bool chooseEncoding(const QString &path, const QString &text, MTools::TextEncoding *encoding);
    // The text as the document holds it, each line break a line feed, a non-breaking space as it is.
    QString documentText() const;
    // The file name, and the encoding where it is not the default one.
    QString title() const;
    // Marks a question or file dialog of this document as up until the result goes: a second one while it is
    // up does nothing, so no file ever has two dialogs.
    std::optional<QScopeGuard<std::function<void()>>> markDialogUp();

    QString m_fileName;
    // The file's text as read or last saved: what a save writes back as it was.
    MTools::FileText m_fileText;
    bool m_modified = false;
    bool m_dialogUp = false;
    // Counts the edits, so that a load can tell a text changed after its question was answered.
    quint64 m_changeCount = 0;
    SyntaxHighlighter *m_highlighter = nullptr;
};

} // namespace QMMistlark
