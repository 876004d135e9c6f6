#pragma once

class QByteArray;
class QDomDocument;

// An answer of the content server is usable only when its body matches the hash the server
// sent with it and is an "hrz" document.
namespace ServerAnswer {

// Reads the body into the document. Returns 0, or the caller's code for what was wrong.
int read(const QByteArray &body, const QByteArray &hash, QDomDocument *document, int hashMismatchCode,
         int notAnAnswerCode);

} // namespace ServerAnswer
