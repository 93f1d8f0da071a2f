#pragma once

#include <QtGlobal>

namespace vxp {
class RichTextBox;
}

// Prints the whole content of a rich-text box on the program's printer, page after page,
// inside the given margins (twips, measured from the edges of the sheet), and ends the
// print job. Output printed before the call without ending its job is followed by the
// text in the same job. Traps nothing: a printer that cannot print throws RuntimeError
// with the printer's reason, after abandoning the job it could not finish.
void PrintRichText(vxp::RichTextBox *rtb, qint32 leftMargin, qint32 topMargin, qint32 rightMargin,
                   qint32 bottomMargin);
