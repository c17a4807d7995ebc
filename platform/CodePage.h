#pragma once

#include <QString>

#include <string>

// The game's text code page is Windows-1250: names are kept as its bytes.
QString FromCodePage(const std::string& bytes);
std::string ToCodePage(const QString& text);
// Whether every character of `text` has a place in the code page.
bool FitsCodePage(const QString& text);
