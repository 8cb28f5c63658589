#pragma once
// The update information (haloupdatev2.txt) as a value, read from its verified bytes in memory.
// QtCore only.
#include "update/outcome.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace update {

struct Manifest {
    QString version;   // line 1: the version text, compared with the installed one
    QString date;   // line 2, free text
    QString sizeText;   // line 3 as written, as it is shown
    qint64 size = 0;   // line 3: the installer's exact size in bytes
    QString info;   // line 4, free text
    QString address;   // line 5: the installer's http or https address
};

struct ManifestRead {
    // The lines read before the first fault, at most five: what the window shows.
    QStringList items;
    // The size read as the progress bar's single-precision maximum, once it reads as one above zero.
    std::optional<float> barMaximum;
    // The whole value, or the first fault in the order the items are taken.
    std::variant<Manifest, Outcome> result;

    const Manifest *manifest() const { return std::get_if<Manifest>(&result); }
};

// Splits the bytes into lines by the line rule of text files (platform/files/text_file.h), 8-bit text in
// the system's code page, and takes the first five by position; later lines are ignored and no item
// is trimmed. The items are taken in order, the first fault ending the reading:
//   1 to 3   the version, the date and the size; a missing one is ItemMissing (380);
//            the size must read as a number (SizeNotANumber, SizeBeyondRange) above zero
//            (SizeNotAboveZero, 380), which becomes the progress bar's maximum;
//   4 and 5  the information and the address (ItemMissing);
//   then     the size must be a whole number of bytes (SizeNotWhole, 2019) and the address an http
//            or https address with a server (AddressUnusable), so that nothing is offered that
//            could not be fetched.
ManifestRead readManifest(const QByteArray &bytes, QChar decimalPoint);

}   // namespace update
