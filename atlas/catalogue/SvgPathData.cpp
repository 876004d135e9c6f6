/*
 * Turns SVG path data into QPainterPath calls and reads bare number lists. parsePathDataFast takes
 * a command character, reads the numbers after it and consumes them in groups of the size that
 * groupSize names, carrying the current point, the subpath start and the last control point from
 * one command to the next. Arcs go through addArc, which finds the centre and hands the arc piece
 * by piece to addArcSegment. Number reading itself is left to SvgNumberReader.
 */
#include "SvgPathData.h"

#include "SvgNumberReader.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <QVarLengthArray>
#include <QtMath>

#include <cmath>

namespace {

// How many numbers one repetition of a command takes; 0 for characters that are no
// command.
int groupSize(char16_t command)
{
    switch (command) {
    case 'M': case 'm': case 'L': case 'l': case 'T': case 't':
        return 2;
    case 'H': case 'h': case 'V': case 'v': case 'Z': case 'z':
        return 1;
    case 'C': case 'c':
        return 6;
    case 'S': case 's': case 'Q': case 'q':
        return 4;
    case 'A': case 'a':
        return 7;
    default:
        return 0;
    }
}

bool isRelative(char16_t command)
{
    return command >= 'a' && command <= 'z';
}

// One cubic curve approximating the unit-circle arc from angle alpha to beta about
// centre, mapped back onto the ellipse by toEllipse.
void addArcSegment(QPainterPath &path, const QPointF &centre, qreal alpha, qreal beta,
                   const QTransform &toEllipse)
{
    const qreal halfSweep = (beta - alpha) / 2;
    const qreal quarterSine = std::sin(halfSweep / 2);
    // Length of the tangent handles: for a quarter turn 8/3 * 0.1464 / 0.7071, about 0.5523. A
    // negative sweep makes it negative, which turns both handles round. alpha and beta must
    // differ, or this divides by zero.
    const qreal t = 8.0 / 3.0 * quarterSine * quarterSine / std::sin(halfSweep);
    const qreal cosAlpha = std::cos(alpha), sinAlpha = std::sin(alpha);
    const qreal cosBeta = std::cos(beta), sinBeta = std::sin(beta);
    const QPointF p1 = centre + QPointF(cosAlpha - t * sinAlpha, sinAlpha + t * cosAlpha);
    const QPointF p3 = centre + QPointF(cosBeta, sinBeta);
    const QPointF p2 = p3 + QPointF(t * sinBeta, -t * cosBeta);
    path.cubicTo(toEllipse.map(p1), toEllipse.map(p2), toEllipse.map(p3));
}

// The endpoint-to-centre conversion of an elliptical arc, drawn as at most a few cubic
// curves of a quarter turn or less each.
void addArc(QPainterPath &path, const QPointF &from, qreal rx, qreal ry, qreal rotationDegrees,
            qreal largeArcFlag, qreal sweepFlag, const QPointF &to)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Zero radii would divide by zero in lambda, and coinciding end points in 1 / distanceSquared.
    if (rx == 0 || ry == 0 || from == to)
        return;

    const qreal phi = qDegreesToRadians(rotationDegrees);
    const qreal sinPhi = std::sin(phi), cosPhi = std::cos(phi);

    // Grow radii that cannot reach from one end point to the other.
    const qreal dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const qreal x1 = cosPhi * dx + sinPhi * dy;
    const qreal y1 = -sinPhi * dx + cosPhi * dy;
    // Above 1 when the end points lie too far apart: from (0,0) to (10,0) with radii 2, x1 is -5
    // and lambda 6.25, so both radii grow by 2.5 to 5.
    const qreal lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }

    // Work in the space where the ellipse is the unit circle.
    const QTransform toEllipse(cosPhi * rx, sinPhi * rx, -sinPhi * ry, cosPhi * ry, 0, 0);
    const QTransform toUnit(cosPhi / rx, -sinPhi / ry, sinPhi / rx, cosPhi / ry, 0, 0);
    const QPointF p0 = toUnit.map(from);
    const QPointF p1 = toUnit.map(to);
    const QPointF delta = p1 - p0;
    const qreal distanceSquared = QPointF::dotProduct(delta, delta);
    // On the unit circle the centre lies sqrt(1 - d*d/4) from the chord's midpoint; s scales
    // delta, whose length is d, so this is divided by d. Rounding can push the term just below 0
    // after the radii were grown, hence the max.
    qreal s = std::sqrt(std::max<qreal>(0, 1 / distanceSquared - 0.25));
    // Two unit circles pass through both points; equal flags choose the centre on the other side
    // of the chord.
    if (std::trunc(sweepFlag) == std::trunc(largeArcFlag))
        s = -s;
    const QPointF centre = (p0 + p1) / 2 + s * QPointF(-delta.y(), delta.x());

    const qreal theta0 = std::atan2(p0.y() - centre.y(), p0.x() - centre.x());
    const qreal theta1 = std::atan2(p1.y() - centre.y(), p1.x() - centre.x());
    qreal sweep = theta1 - theta0;
    const bool sweepSet = std::trunc(sweepFlag) != 0;
    // The plain difference may run the wrong way round: from 170 to -170 degrees it is -340, which
    // a set sweep flag turns into 20.
    if (sweep < 0 && sweepSet)
        sweep += 2 * M_PI;
    else if (sweep > 0 && !sweepSet)
        sweep -= 2 * M_PI;
    // Radii or points at the edge of the double range end up here as NaN.
    if (!std::isfinite(sweep))
        return;

    // The 0.001 keeps a quarter turn that rounding made slightly larger in one piece; a half
    // circle gives 2 pieces.
    const int segments = int(std::ceil(std::abs(sweep) / (M_PI / 2 + 0.001)));
    for (int i = 0; i < segments; ++i) {
        const qreal alpha = theta0 + i * sweep / segments;
        const qreal beta = theta0 + (i + 1) * sweep / segments;
        addArcSegment(path, centre, alpha, beta, toEllipse);
    }
}

} // namespace

bool parsePathDataFast(const QStringRef &data, QPainterPath &path)
{
    SvgNumberReader reader(data.constData(), data.constData() + data.size());
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl;
    char16_t lastCommand = 0;
    QVarLengthArray<qreal, 8> numbers;

    for (;;) {
        reader.skipSpace();
        if (reader.atEnd())
            return true;
        char16_t command = reader.current().unicode();
        reader.advance();

        numbers.clear();
        reader.readNumbers(numbers);
        // Z takes no numbers; the placeholder gets it past the empty check and fills its group
        // size of 1, so the loop runs for it.
        if (command == 'Z' || command == 'z')
            numbers.append(0);
        // A character without numbers is skipped, even if it is no command; followed by numbers it
        // ends the reading with false, and path keeps what was added before.
        if (numbers.isEmpty())
            continue;
        const int needed = groupSize(command);
        if (needed == 0)
            return false;

        int index = 0;
        for (; numbers.size() - index >= needed; index += needed) {
            const qreal *n = numbers.constData() + index;
            // Taken anew in each round, so "l 5 0 5 0" from the origin goes to x 5 and then to 10.
            const QPointF offset = isRelative(command) ? current : QPointF();
            switch (command) {
            case 'M': case 'm':
                current = subpathStart = offset + QPointF(n[0], n[1]);
                path.moveTo(current);
                // Further pairs of the same run are lines.
                command = command == 'M' ? 'L' : 'l';
                break;
            case 'L': case 'l':
                current = offset + QPointF(n[0], n[1]);
                path.lineTo(current);
                break;
            case 'H': case 'h':
                current.setX(offset.x() + n[0]);
                path.lineTo(current);
                break;
            case 'V': case 'v':
                current.setY(offset.y() + n[0]);
                path.lineTo(current);
                break;
            case 'C': case 'c': {
                const QPointF c1 = offset + QPointF(n[0], n[1]);
                lastControl = offset + QPointF(n[2], n[3]);
                current = offset + QPointF(n[4], n[5]);
                path.cubicTo(c1, lastControl, current);
                break;
            }
            case 'S': case 's': {
                const bool smooth = lastCommand == 'C' || lastCommand == 'c'
                                    || lastCommand == 'S' || lastCommand == 's';
                // Mirrors the last control point at the current point: (5,0) seen from (10,10)
                // gives (15,20). This must come before both are overwritten.
                const QPointF c1 = smooth ? 2 * current - lastControl : current;
                lastControl = offset + QPointF(n[0], n[1]);
                current = offset + QPointF(n[2], n[3]);
                path.cubicTo(c1, lastControl, current);
                break;
            }
            case 'Q': case 'q':
                lastControl = offset + QPointF(n[0], n[1]);
                current = offset + QPointF(n[2], n[3]);
                path.quadTo(lastControl, current);
                break;
            case 'T': case 't': {
                const bool smooth = lastCommand == 'Q' || lastCommand == 'q'
                                    || lastCommand == 'T' || lastCommand == 't';
                // Without a quadratic curve before it the control point is the current point,
                // which gives a straight line. The result is kept so that a chain of T commands
                // goes on mirroring.
                lastControl = smooth ? 2 * current - lastControl : current;
                current = offset + QPointF(n[0], n[1]);
                path.quadTo(lastControl, current);
                break;
            }
            case 'A': case 'a': {
                const QPointF end = offset + QPointF(n[5], n[6]);
                addArc(path, current, n[0], n[1], n[2], n[3], n[4], end);
                current = end;
                break;
            }
            case 'Z': case 'z':
                path.closeSubpath();
                // Relative commands after the close count from the start of the subpath.
                current = subpathStart;
                break;
            }
            lastCommand = command;
        }
        // An incomplete last group is dropped.
        if (index < numbers.size())
            lastCommand = command;
    }
}

QVector<qreal> parseNumbersList(const QChar *&position, const QChar *end)
{
    QVector<qreal> numbers;
    numbers.reserve(32);
    SvgNumberReader reader(position, end);
    reader.readNumbers(numbers);
    // Hands back where reading stopped, so the caller can go on from there.
    position = reader.position();
    return numbers;
}

QVector<qreal> parseNumbersList(const QChar *&position)
{
    // The text must end in a NUL; a sub-range of a longer string would be read beyond its end.
    const QChar *end = position;
    while (end->unicode() != 0)
        ++end;
    return parseNumbersList(position, end);
}
