#pragma once

#include <string>

#include <QString>

namespace daybrook {

// One row of the copy section: the text one date format copies, named by the format's id.
struct CopyRowContent {
    std::string id;
    QString text;

    bool operator==(const CopyRowContent&) const = default;
};

// The general pasteboard for plain text. Writing replaces the whole content of the clipboard;
// the text stays with the application's clipboard, which serves it while the program runs.
class Pasteboard {
public:
    Pasteboard() = delete;

    static void writeText(const QString& text);
    // Nothing when the clipboard holds no text.
    static QString readText();
};

}  // namespace daybrook
