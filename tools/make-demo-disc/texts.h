#pragma once

namespace demo {

class OutputTree;

// Writes every rich text of the disc into RichText/: the year texts, the specialty item
// texts and details texts, and the documents of the text menus.
void writeYearTexts(OutputTree &disc);
void writeItemTexts(OutputTree &disc);
void writeMenuTexts(OutputTree &disc);

} // namespace demo
