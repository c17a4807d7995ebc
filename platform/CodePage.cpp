#include "CodePage.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* CodePageName = "windows-1250";

}

QString FromCodePage(const std::string& bytes)
{
    QStringDecoder decoder(CodePageName);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToCodePage(const QString& text)
{
    QStringEncoder encoder(CodePageName);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool FitsCodePage(const QString& text)
{
    QStringEncoder encoder(CodePageName);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    // A character without a place comes back as a substitute, so only a lossless round
    // trip proves the name can be saved and read back as it was typed.
    QStringDecoder decoder(CodePageName);
    return QString(decoder.decode(bytes)) == text;
}
