#pragma once

#include <QString>

class Dialogs;

// The file-open dialog component: its settings and the file name it keeps from one use to
// the next.
class OpenDialog {
public:
    QString DefaultExt;  // added, with a dot, to a chosen name that has no extension
    QString Filter;      // "name|pattern", e.g. "save(*.txt)|*.txt"
    QString FileName;    // the last chosen file, filled in at the next use

    // Runs the dialog; true with FileName set to the chosen file's absolute path, false
    // when cancelled (FileName unchanged).
    bool Execute(Dialogs& dialogs);
};
