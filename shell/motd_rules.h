#pragma once
// The message of the day's character budget and its file form. The edit box holds a line break as
// "\n"; the file, and the budget, count it as carriage return and line feed. A line feed alone in
// a file's line does not end that line: the box holds it as a line separator (U+2028), shown as a
// break but counted, and written back, as the one character it is. Every other character that
// Unicode takes for a line break (a line separator that comes from outside, a paragraph separator,
// NEL, VT, FF), pasted or read from a file, is a line break of the box: written as CR LF, never as a
// bare line feed.
#include <QString>

namespace shell {

constexpr int kMotdBudget = 255;

// The most of a message file that is read: the budget's worth of text, whatever the code page's
// bytes per character, with room to spare. A longer file shows its start.
constexpr qint64 kMotdReadLimit = qint64(4) * 1024;

constexpr QChar kLoneLineFeed = QChar::LineSeparator;

// Characters of the budget a box text uses: each line break counts two, a lone line feed one.
int motdBudgetUsed(const QString &boxText);

// The longest start of text that fits in budget characters. A line break that would pass the
// budget is left out whole, and so is half of a surrogate pair.
QString cutToBudget(const QString &text, int budget = kMotdBudget);

// What of incoming can go into a box whose text, less the text being replaced, is rest: its
// longest start that keeps the whole within the budget. Breaks in incoming may be CR LF, CR or LF.
QString fitInsertion(const QString &rest, const QString &incoming, int budget = kMotdBudget);

// "Charters Remaining: N" for a box text.
QString remainingCaption(const QString &boxText);

// The box text as the file's line (breaks as CR LF, lone line feeds as LF, without the final
// CR LF the writer adds).
QString motdFileLine(const QString &boxText);

// A line read from a file as the box holds it: its line feeds as lone line feeds, cut to the budget.
QString motdBoxText(const QString &line);

// A message file's text (or its start) as the box holds it: the lines of the file (each ended by CR
// LF or a carriage return alone) joined by the box's breaks, without the break that ends the last
// one (CR LF, CR, or a line feed alone as editors elsewhere end a file); any other line feed stays a
// lone line feed; cut to the budget. What motdFileLine wrote, with its final CR LF, comes back as the
// box text it was written from.
QString motdBoxTextOfFile(const QString &fileText);

// What the window says when it opens a message file that holds more than the box keeps: how long
// the message is and how much of it Save MOTD would leave out, as the budget counts. Empty when all
// of it fits. wholeFile is false when only the start of the file was read: the file holds more.
QString motdOverflowNotice(const QString &fileText, bool wholeFile);

// The warning shown instead of saving when the box holds characters that the code page of motd.txt
// cannot hold (they would be written as "?"), naming them; empty when every character fits.
QString motdCodePageWarning(const QString &boxText);

}   // namespace shell
