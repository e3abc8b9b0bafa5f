#pragma once

#include <QFileDialog>

namespace ui {

// The program's file chooser: Qt's own dialog whatever the desktop, so that
// it speaks Portuguese everywhere. Its captions come from Qt's Portuguese
// translation; the list of files is the program's: sizes, kinds and dates in
// Portuguese and in the program's number and date formats, each column wide
// enough for its heading and its values.
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    FileDialog(QWidget* owner, const QString& caption, const QString& start, const QString& filter,
               AcceptMode mode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
};

// The user's documents folder; the home folder where there is none.
QString documentsFolder();

// A title as a file name: what no file system takes in a name ("/", ":",
// "?", ...) becomes "_"; "relatorio" when nothing is left.
QString fileNameFor(const QString& title);

} // namespace ui
