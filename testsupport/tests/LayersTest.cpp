// The layers of cmake/VelmoraLayers.cmake hold in the source tree: no file includes a
// header of a library at or above its own layer, none forward-declares a class of one, and
// the link dependencies the CMake files declare have no cycle. Every offence is named with
// its file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The checkout's root, given by the build as a string macro; the small-tree tests below use
// temporary folders instead.
const QString kSourceTree = QStringLiteral(VELMORA_SOURCE_DIR);

// A file that cannot be opened reads as empty, so a folder without a CMakeLists.txt simply adds no
// links and a missing layer file leaves the checker without layers.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The declared layers and the checks over one source tree.
class LayerChecker
{
public:
    explicit LayerChecker(const QString &root)
        : m_root(root)
    {
        // The layers must be read first: indexHeaders asks ownerOf for each file's folder, and
        // ownerOf searches the ranks filled here.
        readLayers();
        indexHeaders();
    }

    // Without ranks no file has an owner and the checks would find nothing to complain about; the
    // tests on the real tree therefore assert this first.
    bool hasLayers() const { return !m_rank.isEmpty(); }

    // The pairs of the debt list that no include and no link needs any more.
    QStringList unneededDebt() const
    {
        // The copy keeps the indexes, so the tree is not scanned again, but has no debt:
        // everything the list excuses shows up as an offence in it.
        LayerChecker strict(*this);
        strict.m_debt.clear();
        QSet<QString> needed;
        // This reads the message text built in upwardIncludes, so the two must change together.
        // "... of atlas/top, which is not below atlas/low" becomes the pair "atlas/low ->
        // atlas/top".
        static const QRegularExpression offence(QStringLiteral("of (\\S+), which is not below (\\S+)$"));
        for (const QString &line : strict.upwardIncludes()) {
            const QRegularExpressionMatch m = offence.match(line);
            if (m.hasMatch())
                needed.insert(m.captured(2) + QStringLiteral(" -> ") + m.captured(1));
        }
        QHash<QString, QStringList> edges;
        QHash<QString, QString> where;
        QHash<QString, QString> folderOf;
        // With its debt cleared, the copy also returns the links that linkGraph otherwise drops. A
        // pair counts as needed when either an include or a link still uses it.
        strict.linkGraph(&edges, &where, &folderOf);
        for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
            for (const QString &dep : it.value()) {
                const QString from = folderOf.value(it.key());
                const QString to = folderOf.value(dep);
                if (!strict.allows(from, to))
                    needed.insert(from + QStringLiteral(" -> ") + to);
            }
        }
        QStringList unneeded;
        for (const QString &pair : m_debt)
            if (!needed.contains(pair))
                unneeded << pair;
        // A QSet has no fixed order; sorting keeps the result stable for comparison and for the
        // failure message.
        unneeded.sort();
        return unneeded;
    }

    // "file:line: ..." for every include of a header the file's library may not use.
    QStringList upwardIncludes() const
    {
        // Both quoted and angle-bracket includes count. The '#' must be the first thing on the
        // line after blanks, so an include behind "//" does not match.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"));
        QStringList offences;
        for (auto it = m_owner.cbegin(); it != m_owner.cend(); ++it) {
            const QString &file = it.key();
            const QString &folder = it.value();
            const QStringList lines = readText(m_root + QLatin1Char('/') + file).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch m = include.match(lines.at(i));
                if (!m.hasMatch())
                    continue;
                // Headers are indexed by bare file name, so a path in the include is dropped:
                // "sub/Low.h" is looked up as "Low.h".
                const QString header = QFileInfo(m.captured(1)).fileName();
                const QStringList owners = m_headers.value(header);
                // Headers of Qt or the standard library have no owner here. A name that the file's
                // own folder also has is taken to mean its own header.
                if (owners.isEmpty() || owners.contains(folder))
                    continue;
                // Several folders may have a header of this name, and the include does not tell
                // which is meant, so one permitted owner is enough.
                bool allowed = false;
                for (const QString &owner : owners)
                    allowed = allowed || allows(folder, owner);
                if (!allowed)
                    offences << QStringLiteral("%1:%2: includes %3 of %4, which is not below %5")
                                    .arg(file).arg(i + 1).arg(header, owners.join(QLatin1Char('/')), folder);
            }
        }
        offences.sort();
        return offences;
    }

    // "file:line: ..." for every forward declaration (`class X;`, also inside `namespace Ui`)
    // of a class that only libraries the file's own may not use define. A declaration hides
    // the use from the include check, but the pointer it allows still ties the file to the
    // class's library. The files of the layer file's exception list pass.
    QStringList upwardDeclarations(bool withExceptions = true) const
    {
        // The semicolon must follow the name directly, which keeps definitions and uses such as
        // "class Top *p;" out. The optional enum is captured so that "enum class Top;" can be told
        // from a class and skipped; without that group its "class Top;" part would match alone.
        static const QRegularExpression declaration(
            QStringLiteral("(?<![\\w:])(enum\\s+)?(?:class|struct)\\s+(\\w+)\\s*;"));
        static const QRegularExpression uiOpen(QStringLiteral("\\bnamespace\\s+Ui\\b\\s*\\{"));
        QStringList offences;
        for (auto it = m_owner.cbegin(); it != m_owner.cend(); ++it) {
            const QString &file = it.key();
            const QString &folder = it.value();
            // unneededDeclarationExceptions passes false to see what the listed files would
            // report.
            if (withExceptions && m_declarationExceptions.contains(file))
                continue;
            const QStringList lines = readText(m_root + QLatin1Char('/') + file).split(QLatin1Char('\n'));
            bool inUi = false;
            for (int i = 0; i < lines.size(); ++i) {
                QString line = lines.at(i);
                // The comment is cut off before any matching, so neither a declaration nor a brace
                // inside it counts.
                const int comment = line.indexOf(QLatin1String("//"));
                if (comment >= 0)
                    line.truncate(comment);
                const QRegularExpressionMatch open = uiOpen.match(line);
                const bool opensUi = open.hasMatch();
                if (opensUi)
                    inUi = true;
                const bool friendLine = line.contains(QLatin1String("friend "));
                // On the line that opens the namespace the search starts behind the brace, since
                // inUi is already set and a declaration before it would be looked up as a form.
                auto m = declaration.globalMatch(line, opensUi ? open.capturedEnd() : 0);
                while (m.hasNext() && !friendLine) {
                    const QRegularExpressionMatch d = m.next();
                    if (!d.captured(1).isEmpty())
                        continue; // an enum's declaration names no class
                    const QString name = d.captured(2);
                    // A form and an ordinary class may share a name, so the namespace decides
                    // which index is asked. In the small tree below, Low inside Ui is no form and
                    // passes, although a class Low exists.
                    const QStringList owners = inUi ? m_forms.value(name) : m_classes.value(name);
                    if (owners.isEmpty() || owners.contains(folder))
                        continue;
                    // As with includes, one permitted owner among several clears the declaration.
                    bool allowed = false;
                    for (const QString &owner : owners)
                        allowed = allowed || allows(folder, owner);
                    if (!allowed)
                        offences << QStringLiteral("%1:%2: declares %3%4 of %5, which is not below %6")
                                        .arg(file).arg(i + 1)
                                        .arg(inUi ? QStringLiteral("Ui::") : QString(), name,
                                             owners.join(QLatin1Char('/')), folder);
                }
                // Tested after the line's declarations, so that "namespace Ui { class TopForm; }"
                // is still judged as Ui before the state ends on the same line. Any closing brace
                // ends it; nested braces are not counted.
                if (inUi && line.contains(QLatin1Char('}')))
                    inUi = false;
            }
        }
        offences.sort();
        return offences;
    }

    // The files of the exception list that declare no higher class any more.
    QStringList unneededDeclarationExceptions() const
    {
        QSet<QString> needed;
        // The check runs with the exceptions lifted, and the text before the first colon is the
        // file: "atlas/low/Styled.h:1: declares ..." gives "atlas/low/Styled.h". This leans on the
        // message format of upwardDeclarations.
        for (const QString &line : upwardDeclarations(false))
            needed.insert(line.section(QLatin1Char(':'), 0, 0));
        QStringList unneeded;
        for (const QString &file : m_declarationExceptions)
            if (!needed.contains(file))
                unneeded << file;
        unneeded.sort();
        return unneeded;
    }

    // Each cycle of the link dependencies declared in the layered folders' CMake files, as
    // "a -> b -> a" with the file of each step.
    QStringList linkCycles() const
    {
        QHash<QString, QStringList> edges;
        QHash<QString, QString> where;
        // Links excused by the debt list are already missing from these edges, so a cycle that
        // needs one of them is not reported.
        linkGraph(&edges, &where);
        QStringList cycles;
        // A node not in the hash yet reads as 0, which means not visited.
        QHash<QString, int> state; // 1: on the path, 2: done
        QStringList path;
        // A depth-first search; path holds the nodes from the start to the current one. It is a
        // std::function because the lambda has to call itself by name.
        std::function<void(const QString &)> visit = [&](const QString &node) {
            state[node] = 1;
            path << node;
            for (const QString &next : edges.value(node)) {
                // A link back to a node on the path closes a cycle. The path is cut from that node
                // on and the node is added again as the end: with low, mid on the path and a link
                // to low, the cycle is low, mid, low.
                if (state.value(next) == 1) {
                    QStringList cycle = path.mid(path.indexOf(next));
                    cycle << next;
                    QStringList steps;
                    for (int i = 0; i + 1 < cycle.size(); ++i)
                        steps << QStringLiteral("%1 -> %2 (%3)").arg(cycle.at(i), cycle.at(i + 1),
                                                                   where.value(cycle.at(i) + QLatin1Char('>') + cycle.at(i + 1)));
                    cycles << steps.join(QStringLiteral(", "));
                } else if (state.value(next) == 0) {
                    visit(next);
                }
            }
            // The node leaves the path but stays marked as done. Later links to it neither enter
            // it again nor count as a cycle, which ends the search even when many libraries share
            // a dependency.
            path.removeLast();
            state[node] = 2;
        };
        QStringList nodes = edges.keys();
        // The start node decides how a cycle is written, so a sorted start gives the same text in
        // each run: "low -> mid" first, not "mid -> low".
        nodes.sort();
        for (const QString &node : nodes)
            if (state.value(node) == 0)
                visit(node);
        return cycles;
    }

private:
    // Reads the layer file line by line, not as full CMake: the set( line holds nothing but the
    // variable's name, the entries stand quoted on lines of their own, and the closing parenthesis
    // is in the first column.
    void readLayers()
    {
        const QStringList lines = readText(m_root + QStringLiteral("/cmake/VelmoraLayers.cmake")).split(QLatin1Char('\n'));
        // The second group is filled just for a VELMORA_LAYERS_ list, where it names the chain;
        // for the two other lists it is empty.
        static const QRegularExpression set(
            QStringLiteral("^set\\((VELMORA_LAYERS_(\\w+)|VELMORA_LAYER_DEBT|VELMORA_LAYER_DECLARATION_EXCEPTIONS)\\s*$"));
        static const QRegularExpression quoted(QStringLiteral("^\\s*\"([^\"]*)\""));
        QString chain;
        bool debt = false;
        bool exceptions = false;
        int rank = 0;
        for (const QString &line : lines) {
            const QRegularExpressionMatch s = set.match(line);
            if (s.hasMatch()) {
                debt = s.captured(1) == QLatin1String("VELMORA_LAYER_DEBT");
                exceptions = s.captured(1) == QLatin1String("VELMORA_LAYER_DECLARATION_EXCEPTIONS");
                chain = s.captured(2);
                // Ranks restart with each list, so they can be compared within one chain only;
                // allows compares the chains for that reason.
                rank = 0;
                continue;
            }
            if (line.startsWith(QLatin1Char(')'))) {
                chain.clear();
                debt = false;
                exceptions = false;
                continue;
            }
            // Text after the closing quote, such as a trailing comment, is ignored.
            const QRegularExpressionMatch q = quoted.match(line);
            if (!q.hasMatch())
                continue;
            if (debt) {
                // Spacing is evened out because allows builds its pair with single blanks and
                // looks for an exact match.
                m_debt.insert(q.captured(1).simplified());
            } else if (exceptions) {
                m_declarationExceptions.insert(q.captured(1).simplified());
            } else if (!chain.isEmpty()) {
                // Folders on one quoted line share a rank, so neither may use the other:
                // "atlas/mid atlas/peer" makes them peers.
                for (const QString &folder : q.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    m_chain.insert(folder, chain);
                    m_rank.insert(folder, rank);
                }
                // The lists run from the lowest layer up, one rank for each quoted line.
                ++rank;
            }
        }
    }

    // A use is permitted in three cases: from another chain into the shared one, to a strictly
    // lower rank of the same chain, or as a pair on the debt list. Equal ranks are refused, so
    // callers sort out uses within one folder themselves. A shared folder may not use another
    // chain unless the debt list says so.
    bool allows(const QString &folder, const QString &used) const
    {
        const QString chain = m_chain.value(folder);
        const QString usedChain = m_chain.value(used);
        if (usedChain == QLatin1String("SHARED") && chain != QLatin1String("SHARED"))
            return true;
        if (usedChain == chain && m_rank.value(used) < m_rank.value(folder))
            return true;
        return m_debt.contains(folder + QStringLiteral(" -> ") + used);
    }

    // The declared folder a file belongs to: the deepest one above it, none inside tests/.
    QString ownerOf(const QString &file) const
    {
        if (file.contains(QLatin1String("/tests/")))
            return QString();
        QString best;
        // The added slash stops "atlas/low" from claiming files of "atlas/lower". When both
        // "atlas" and "atlas/low" are declared, the longer one wins.
        for (auto it = m_rank.cbegin(); it != m_rank.cend(); ++it)
            if (file.startsWith(it.key() + QLatin1Char('/')) && it.key().size() > best.size())
                best = it.key();
        return best;
    }

    static void addOwner(QHash<QString, QStringList> *index, const QString &name, const QString &owner)
    {
        // A form without a class name leaves an entry with an empty list, which the lookups treat
        // like an unknown name.
        QStringList &owners = (*index)[name];
        if (!name.isEmpty() && !owners.contains(owner))
            owners << owner;
    }

    // The class a form generates: the name in its <class> element.
    QString formClass(const QString &file) const
    {
        // The first match counts, as a form names its own class before those of its custom
        // widgets. Without a match the result is empty.
        static const QRegularExpression name(QStringLiteral("<class>\\s*(\\w+)\\s*</class>"));
        return name.match(readText(m_root + QLatin1Char('/') + file)).captured(1);
    }

    // The classes a header defines (a body or a base list follows the name).
    void indexClasses(const QString &file, const QString &owner)
    {
        // A ':' or '{' must follow the name, so forward declarations do not make a folder an
        // owner. An export macro before the name and "final" after it are stepped over, and the
        // brace may stand on the next line.
        static const QRegularExpression definition(
            QStringLiteral("(?:^|[;{}\\s])(?:class|struct)\\s+(?:\\w+_EXPORT\\s+)?(\\w+)(?:\\s+final)?\\s*[:{]"));
        const QString text = readText(m_root + QLatin1Char('/') + file);
        auto m = definition.globalMatch(text);
        while (m.hasNext())
            addOwner(&m_classes, m.next().captured(1), owner);
    }

    void indexHeaders()
    {
        // Sources outside these three top folders are neither checked nor known as owners.
        for (const QString &top : {QStringLiteral("base"), QStringLiteral("atlas"), QStringLiteral("globe")}) {
            QDirIterator it(m_root + QLatin1Char('/') + top, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.ui")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = QDir(m_root).relativeFilePath(it.next());
                const QString owner = ownerOf(file);
                // A file in a tests folder or outside the declared layers is left out both ways:
                // its own includes go unchecked, and its headers count as unknown to others.
                if (owner.isEmpty())
                    continue;
                const QFileInfo info(file);
                if (info.suffix() == QLatin1String("ui")) {
                    // The header generated from a form does not lie in the source tree, so its
                    // name is derived: Form.ui stands for ui_Form.h and belongs to the form's
                    // folder.
                    m_headers[QStringLiteral("ui_") + info.completeBaseName() + QStringLiteral(".h")] << owner;
                    addOwner(&m_forms, formClass(file), owner);
                } else {
                    // Headers and sources are both scanned for includes and declarations later,
                    // but only headers are entered as something others can include.
                    m_owner.insert(file, owner);
                    if (info.suffix() == QLatin1String("h")) {
                        m_headers[info.fileName()] << owner;
                        indexClasses(file, owner);
                    }
                }
            }
        }
    }

    // The library names of velmora_library() calls and the libraries each one links, as
    // written in the CMake files of the layered folders.
    void linkGraph(QHash<QString, QStringList> *edges, QHash<QString, QString> *where,
                   QHash<QString, QString> *folders = nullptr) const
    {
        // The arguments run to the first closing parenthesis and may span lines.
        static const QRegularExpression call(QStringLiteral("(velmora_library|target_link_libraries)\\s*\\(([^)]*)\\)"));
        static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
        struct Call { QString file; QString name; QStringList args; };
        QList<Call> calls;
        QHash<QString, QString> folderOf; // library name -> folder
        for (auto it = m_rank.cbegin(); it != m_rank.cend(); ++it) {
            const QString file = it.key() + QStringLiteral("/CMakeLists.txt");
            // Comments go first, since their words would be taken for arguments and a parenthesis
            // in one would end the call early.
            const QString text = readText(m_root + QLatin1Char('/') + file).remove(comment);
            auto m = call.globalMatch(text);
            while (m.hasNext()) {
                const QRegularExpressionMatch c = m.next();
                QStringList words = c.captured(2).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.isEmpty())
                    continue;
                const QString name = words.takeFirst();
                // A library belongs to the folder that calls velmora_library for it;
                // target_link_libraries only adds links to a name defined elsewhere.
                if (c.captured(1) == QLatin1String("velmora_library"))
                    folderOf.insert(name, it.key());
                // Calls are gathered before any is judged, because a library may be defined in a
                // folder that this loop reaches later.
                calls << Call{file, name, words};
            }
        }
        for (const Call &c : calls) {
            if (!folderOf.contains(c.name))
                continue;
            for (const QString &dep : c.args) {
                // Keywords such as LIBS or PUBLIC and outside libraries such as Qt5::Core drop out
                // here, because no velmora_library call defines them.
                if (!folderOf.contains(dep) || dep == c.name)
                    continue;
                if (m_debt.contains(folderOf.value(c.name) + QStringLiteral(" -> ") + folderOf.value(dep)))
                    continue;
                (*edges)[c.name] << dep;
                where->insert(c.name + QLatin1Char('>') + dep, c.file);
            }
        }
        if (folders)
            *folders = folderOf;
    }

    QString m_root;
    // Folder to the name of its chain, such as ATLAS or SHARED.
    QHash<QString, QString> m_chain;
    // Folder to its position in the chain, 0 being the lowest. Its keys are also the list of all
    // declared folders.
    QHash<QString, int> m_rank;
    // Pairs "user -> used" that are let through although they step up or sideways.
    QSet<QString> m_debt;
    QHash<QString, QString> m_owner;        // source file -> its folder
    QHash<QString, QStringList> m_headers;  // header name -> folders that have it
    QHash<QString, QStringList> m_classes;  // class name -> folders whose headers define it
    QHash<QString, QStringList> m_forms;    // form class (Ui::) -> folders whose forms make it
    QSet<QString> m_declarationExceptions;  // files whose forward declarations may step up
};

// Creates missing folders on the way. The file is closed on return, so a checker built afterwards
// reads the full text.
void writeFile(const QTemporaryDir &dir, const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(dir.filePath(path)).path());
    QFile file(dir.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(Layers, NoFileIncludesAHeaderOfAHigherLibrary)
{
    const LayerChecker checker(kSourceTree);
    // Fatal, because the check below would pass on a tree whose layer file could not be read.
    ASSERT_TRUE(checker.hasLayers());
    const QStringList offences = checker.upwardIncludes();
    EXPECT_TRUE(offences.isEmpty()) << offences.size() << " upward includes:\n"
                                    << offences.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, NoFileDeclaresAClassOfAHigherLibrary)
{
    const LayerChecker checker(kSourceTree);
    ASSERT_TRUE(checker.hasLayers());
    const QStringList offences = checker.upwardDeclarations();
    EXPECT_TRUE(offences.isEmpty()) << offences.size() << " upward forward declarations:\n"
                                    << offences.join(QLatin1Char('\n')).toStdString();
}

// The exception list only shrinks: a file that declares no higher class must leave it.
TEST(Layers, DeclarationExceptionsListOnlyFilesThatStillNeedThem)
{
    const LayerChecker checker(kSourceTree);
    const QStringList unneeded = checker.unneededDeclarationExceptions();
    EXPECT_TRUE(unneeded.isEmpty()) << unneeded.join(QLatin1Char('\n')).toStdString();
}

// The debt list only shrinks: a pair that nothing needs any more must leave it.
TEST(Layers, DebtListsOnlyUsesThatStillStepUp)
{
    const LayerChecker checker(kSourceTree);
    const QStringList unneeded = checker.unneededDebt();
    EXPECT_TRUE(unneeded.isEmpty()) << unneeded.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, DeclaredLinksHaveNoCycle)
{
    const LayerChecker checker(kSourceTree);
    const QStringList cycles = checker.linkCycles();
    EXPECT_TRUE(cycles.isEmpty()) << cycles.join(QLatin1Char('\n')).toStdString();
}

// A small tree of three layers shows that the checks see what they must, and let pass
// what the layers allow: downward includes, the shared layer, and the debt list.
TEST(Layers, ChecksNameTheOffencesOfASmallTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &path, const QString &text) { writeFile(dir, path, text); };
    // The ranks become low 0, mid and peer 1, top 2. One debt pair is in use and the other is not,
    // so both outcomes of unneededDebt are covered.
    write(QStringLiteral("cmake/VelmoraLayers.cmake"),
          QStringLiteral("set(VELMORA_LAYERS_SHARED\n    \"base\" # shared\n)\n"
                         "set(VELMORA_LAYERS_ATLAS\n    \"atlas/low\" # low\n    \"atlas/mid atlas/peer\"\n    \"atlas/top\"\n)\n"
                         "set(VELMORA_LAYER_DEBT\n    \"atlas/peer -> atlas/top\" # being cut\n    \"atlas/low -> atlas/top\" # cut already\n)\n"));
    write(QStringLiteral("base/Base.h"), QString());
    write(QStringLiteral("atlas/low/Low.h"), QStringLiteral("#include \"Base.h\"\n#include <QString>\n"));
    write(QStringLiteral("atlas/low/Low.cpp"), QStringLiteral("#include \"Low.h\"\n\n#include \"Mid.h\"\n"));
    // Steps up by two ranks but lies in a tests folder, so it must not be reported, nor keep the
    // debt pair from low to top alive.
    write(QStringLiteral("atlas/low/tests/LowTest.cpp"), QStringLiteral("#include \"Top.h\"\n"));
    // Low.h is below and ui_Form.h comes from mid's own form; Peer.h has the same rank and is the
    // offence.
    write(QStringLiteral("atlas/mid/Mid.h"), QStringLiteral("#include \"Low.h\"\n#include \"ui_Form.h\"\n#include \"Peer.h\"\n"));
    write(QStringLiteral("atlas/mid/Form.ui"), QString());
    // Goes up from peer to top, which the debt list permits.
    write(QStringLiteral("atlas/peer/Peer.h"), QStringLiteral("#include \"Top.h\"\n"));
    write(QStringLiteral("atlas/top/Top.h"), QStringLiteral("#include \"Mid.h\"\n#include \"Peer.h\"\n"));
    write(QStringLiteral("atlas/top/Top.cpp"), QStringLiteral("#include \"ui_Form.h\"\n"));
    // low links mid here and mid links low in its own file, which together make the one expected
    // cycle.
    write(QStringLiteral("atlas/low/CMakeLists.txt"), QStringLiteral("velmora_library(low LIBS Qt5::Core)\n"
                                                                      "target_link_libraries(low PUBLIC mid) # up\n"));
    write(QStringLiteral("atlas/mid/CMakeLists.txt"), QStringLiteral("velmora_library(mid\n    LIBS low)\n"));
    // With top linking peer this would be a second cycle, but the debt pair removes this link from
    // the graph.
    write(QStringLiteral("atlas/peer/CMakeLists.txt"), QStringLiteral("velmora_library(peer LIBS top)\n"));
    write(QStringLiteral("atlas/top/CMakeLists.txt"), QStringLiteral("velmora_library(top LIBS mid peer low)\n"));

    const LayerChecker checker(dir.path());
    EXPECT_EQ(checker.upwardIncludes(),
              QStringList({QStringLiteral("atlas/low/Low.cpp:3: includes Mid.h of atlas/mid, which is not below atlas/low"),
                           QStringLiteral("atlas/mid/Mid.h:3: includes Peer.h of atlas/peer, which is not below atlas/mid")}));
    // Low.cpp reaches up to mid, not to top, so its pair is stale; the pair of peer is still
    // needed by Peer.h and by its link.
    EXPECT_EQ(checker.unneededDebt(), QStringList({QStringLiteral("atlas/low -> atlas/top")}));
    EXPECT_EQ(checker.linkCycles(),
              QStringList({QStringLiteral("low -> mid (atlas/low/CMakeLists.txt), mid -> low (atlas/mid/CMakeLists.txt)")}));
}

// Forward declarations of a higher library's classes and forms are named; those of lower
// or unknown classes, enums, friends, comments and the listed exception pass.
TEST(Layers, DeclarationCheckNamesTheOffencesOfASmallTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &path, const QString &text) { writeFile(dir, path, text); };
    // low has rank 0 and top rank 1. Styled.h still needs its exception, Plain.h does not.
    write(QStringLiteral("cmake/VelmoraLayers.cmake"),
          QStringLiteral("set(VELMORA_LAYERS_SHARED\n    \"base\"\n)\n"
                         "set(VELMORA_LAYERS_ATLAS\n    \"atlas/low\"\n    \"atlas/top\"\n)\n"
                         "set(VELMORA_LAYER_DECLARATION_EXCEPTIONS\n    \"atlas/low/Styled.h\" # styles every form\n"
                         "    \"atlas/low/Plain.h\" # declares nothing higher any more\n)\n"));
    write(QStringLiteral("base/Base.h"), QStringLiteral("struct Base {};\n"));
    write(QStringLiteral("atlas/top/Top.h"), QStringLiteral("#include <QObject>\nclass Top : public QObject\n{\n};\n"));
    write(QStringLiteral("atlas/top/Form.ui"), QStringLiteral("<ui version=\"4.0\">\n <class>TopForm</class>\n</ui>\n"));
    // Declaring a class of a lower layer and a form of the own folder are both fine.
    write(QStringLiteral("atlas/top/Top.cpp"), QStringLiteral("class Low;\nnamespace Ui { class TopForm; }\n"));
    write(QStringLiteral("atlas/low/Low.h"),
          QStringLiteral("class Top;\nclass QWidget;\nnamespace Ui { class TopForm; class Low; }\nenum class Top;\n"
                         "class Low\n{\n    friend class Top;\n};\n// class Top;\nstruct Base;\n"));
    write(QStringLiteral("atlas/low/Multi.h"), QStringLiteral("namespace Ui {\nclass Low;\nclass TopForm;\n}\nclass TopForm;\n"));
    write(QStringLiteral("atlas/low/Styled.h"), QStringLiteral("class Top;\nnamespace Ui {\nclass TopForm;\n}\n"));
    write(QStringLiteral("atlas/low/tests/LowTest.cpp"), QStringLiteral("class Top;\n"));
    // Declares a class of its own folder, so lifting the exception reports nothing for it.
    write(QStringLiteral("atlas/low/Plain.h"), QStringLiteral("class Low;\n"));

    const LayerChecker checker(dir.path());
    EXPECT_EQ(checker.upwardDeclarations(),
              QStringList({QStringLiteral("atlas/low/Low.h:1: declares Top of atlas/top, which is not below atlas/low"),
                           QStringLiteral("atlas/low/Low.h:3: declares Ui::TopForm of atlas/top, which is not below atlas/low"),
                           QStringLiteral("atlas/low/Multi.h:3: declares Ui::TopForm of atlas/top, which is not below atlas/low")}));
    EXPECT_EQ(checker.unneededDeclarationExceptions(), QStringList({QStringLiteral("atlas/low/Plain.h")}));
}

} // namespace
