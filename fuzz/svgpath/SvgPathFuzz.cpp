// Input: two bytes that cut the text (characters skipped at the start, characters
// dropped at the end), then the text itself as UTF-8.
#include "SvgColor.h"
#include "SvgPathData.h"

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The text of the range alone, in a block of exactly its size and not NUL-terminated.
struct ExactCopy
{
    explicit ExactCopy(const QStringRef &range)
        : chars(new QChar[size_t(range.size())])
    {
        std::copy(range.begin(), range.end(), chars.get());
        text = QString::fromRawData(chars.get(), range.size());
    }

    QStringRef ref() const { return QStringRef(&text); }

    std::unique_ptr<QChar[]> chars;
    QString text;
};

bool samePath(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element ea = a.elementAt(i);
        const QPainterPath::Element eb = b.elementAt(i);
        if (ea.type != eb.type || std::memcmp(&ea.x, &eb.x, sizeof ea.x) != 0
            || std::memcmp(&ea.y, &eb.y, sizeof ea.y) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(installed);
    if (size < 2)
        return 0;

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    const int start = std::min<int>(data[0], text.size());
    const int end = std::max<int>(start, text.size() - data[1]);
    const QStringRef range = text.midRef(start, end - start);

    // Reading the range inside the whole text and reading it alone must agree: nothing
    // after the end of a range may change the result.
    const ExactCopy alone(range);
    QPainterPath inside;
    QPainterPath separate;
    const bool insideOk = parsePathDataFast(range, inside);
    const bool separateOk = parsePathDataFast(alone.ref(), separate);
    if (insideOk != separateOk || !samePath(inside, separate))
        std::abort();

    const QChar *position = alone.chars.get();
    parseNumbersList(position, position + range.size());

    const ExactCopy whole{QStringRef(&text)};
    QColor colour;
    resolveColor(whole.ref(), colour);
    return 0;
}
