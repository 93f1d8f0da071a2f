#pragma once

#include <QString>

// The numbered messages through which failures are reported.

// Whether the caller reports a trapped run-time error (the focus then stays where it is)
// or a "not found" test of its own.
enum class ErrorPending { No, Yes };

// The catalogue text of a code (empty for a code without an entry).
QString ErrorCatalogueText(const QString &code);

// Shows the message of S().ErrorCode. For the three Retry/Cancel codes Cancel ends the
// program and Retry returns at once; other codes are notices, after which the focus goes
// back to the year buttons (unless an error is pending) and the main window is enabled.
void ShowErrorMessage(ErrorPending pending = ErrorPending::No);

// Reports a failure whose cause is not the disc: what failed and why, in a critical notice
// titled like the catalogue's, without a number or the disc reminder. The message is left
// in MessageText; ErrorCode is not changed. Afterwards the main window is enabled and the
// focus stays where it is.
void ShowFailureMessage(const QString &what, const QString &why);
