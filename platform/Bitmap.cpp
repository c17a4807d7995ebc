#include "Bitmap.h"

#include "Errors.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A picture is a few kilobytes; a file far larger was put there by mistake.
constexpr std::size_t LargestPictureFile = 4 * 1024 * 1024;

// A board cell is 40 pixels. A compressed file of one kilobyte can claim thousands of
// pixels a side, and decoding it would cost seconds and gigabytes, so a picture is refused
// on its header's word when either side is longer than this.
constexpr int LongestPictureSide = 1024;

// What the decoder may allocate for one picture, in MiB: the longest side squared at
// 32 bits a pixel. A second guard behind the header check, should a decoder ever allocate
// from something other than the size it reported.
constexpr int LargestDecodedPictureMiB = LongestPictureSide * LongestPictureSide * 4 / (1024 * 1024);

// Qt's allocation limit is one setting for every image reader of the process; it is held
// low only while a picture is decoded, and what it was before comes back afterwards.
class DecodingLimited {
public:
    DecodingLimited() : previous_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(LargestDecodedPictureMiB);
    }
    ~DecodingLimited() { QImageReader::setAllocationLimit(previous_); }
    DecodingLimited(const DecodingLimited&) = delete;
    DecodingLimited& operator=(const DecodingLimited&) = delete;

private:
    int previous_;
};

// The field of type T at byte `at`; the caller has checked that the bytes are there.
template <typename T>
T Field(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Whether the file holds every byte of pixel data its header promises. The reader would
// otherwise hand back a picture whose missing rows hold whatever memory held before.
bool PixelDataComplete(const QByteArray& bytes)
{
    constexpr qsizetype FileHeader = 14;
    constexpr std::uint32_t CoreHeader = 12;
    constexpr std::uint32_t Uncompressed = 0;
    constexpr std::uint32_t BitFields = 3;
    if (bytes.size() < FileHeader + 4)
        return false;
    const std::uint64_t pixelsAt = Field<quint32>(bytes, 10);
    const std::uint32_t headerSize = Field<quint32>(bytes, FileHeader);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    std::uint64_t compressedSize = 0;
    if (headerSize == CoreHeader) {
        if (bytes.size() < FileHeader + CoreHeader)
            return false;
        width = Field<quint16>(bytes, FileHeader + 4);
        height = Field<quint16>(bytes, FileHeader + 6);
        bitsPerPixel = Field<quint16>(bytes, FileHeader + 10);
    } else {
        if (headerSize < 40 || bytes.size() < FileHeader + 40)
            return false;
        const auto signedWidth = static_cast<std::int32_t>(Field<quint32>(bytes, FileHeader + 4));
        const auto signedHeight = static_cast<std::int32_t>(Field<quint32>(bytes, FileHeader + 8));
        width = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(signedWidth)));
        height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(signedHeight)));
        bitsPerPixel = Field<quint16>(bytes, FileHeader + 14);
        compression = Field<quint32>(bytes, FileHeader + 16);
        compressedSize = Field<quint32>(bytes, FileHeader + 20);
    }
    std::uint64_t pixelBytes = 0;
    if (compression == Uncompressed || compression == BitFields)
        pixelBytes = (width * bitsPerPixel + 31) / 32 * 4 * height;
    else
        pixelBytes = compressedSize;
    return pixelsAt + pixelBytes <= static_cast<std::uint64_t>(bytes.size());
}

std::string ReadPictureFile(const QString& fileName)
{
    try {
        return ReadWholeFile(SystemName(fileName), LargestPictureFile);
    } catch (const FileTooLargeError&) {
        throw InvalidBitmapError();
    } catch (const PlatformError&) {
        throw FileOpenError(fileName.toStdString());
    }
}

} // namespace

void Bitmap::LoadFromFile(const QString& fileName)
{
    const std::string file = ReadPictureFile(fileName);
    // A view of the file's bytes, not a second copy of them.
    const QByteArray bytes = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
    if (bytes.isEmpty()) {
        image_ = QImage();
        return;
    }
    if (!bytes.startsWith("BM") || !PixelDataComplete(bytes))
        throw InvalidBitmapError();
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    // The reader gives a top-down picture's height as negative, as its header holds it.
    const QSize size = reader.size();
    if (size.width() <= 0 || size.width() > LongestPictureSide || std::abs(size.height()) > LongestPictureSide)
        throw InvalidBitmapError();
    const DecodingLimited limited;
    const QImage decoded = reader.read();
    if (decoded.isNull())
        throw InvalidBitmapError();
    // Converted once here, so that every cell drawn on the board is a plain copy.
    image_ = decoded.convertToFormat(QImage::Format_RGB32);
}

void Bitmap::Draw(QPainter& painter, int x, int y) const
{
    // The picture has no alpha channel, so a plain draw is already opaque; the board draws
    // 100 of these per redraw, and a painter state saved per cell would double its cost.
    if (!image_.isNull())
        painter.drawImage(QPoint(x, y), image_);
}
