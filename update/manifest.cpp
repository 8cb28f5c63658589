#include "update/manifest.h"

#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"

#include "platform/files/text_file.h"

namespace update {

ManifestRead readManifest(const QByteArray &bytes, QChar decimalPoint)
{
    ManifestRead read{{}, std::nullopt, Outcome::of(What::ItemMissing)};
    const QList<QByteArray> lines = platform::splitLines(bytes);
    const auto take = [&](int count) {
        while (read.items.size() < count && read.items.size() < lines.size())
            read.items.append(platform::decode8bit(lines.at(read.items.size())));
        return read.items.size() == count;
    };
    if (!take(3))
        return read;
    const auto single = readSingle(read.items[2], decimalPoint);
    if (const What *fault = std::get_if<What>(&single)) {
        read.result = Outcome::of(*fault);
        return read;
    }
    // The bar refuses a maximum not above its minimum 0.
    if (!(std::get<float>(single) > 0.0f)) {
        read.result = Outcome::of(What::SizeNotAboveZero);
        return read;
    }
    read.barMaximum = std::get<float>(single);
    if (!take(5))
        return read;

    Manifest manifest{read.items[0], read.items[1], read.items[2], 0, read.items[3], read.items[4]};
    const std::optional<qint64> size = exactByteCount(manifest.sizeText);
    if (!size) {
        read.result = Outcome::failed(
            What::SizeNotWhole,
            {manifestError::SizeNotWhole,
             QStringLiteral("The update information gives no whole number of bytes as the installer's size: %1")
                 .arg(manifest.sizeText)});
        return read;
    }
    manifest.size = *size;
    if (const platform::Failure bad = HttpFetch::checkAddress(manifest.address); bad.number != 0) {
        read.result = Outcome::failed(What::AddressUnusable, bad);
        return read;
    }
    read.result = manifest;
    return read;
}

}   // namespace update
