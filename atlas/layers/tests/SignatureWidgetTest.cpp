// The signature panel and its controller: reading the description and the picture file
// (lengths from the offsets, lengths the file cannot hold), cropping to the opaque area
// and the anchor, titles by language, pages and combo entries per group, the pictures the
// pages show, and the stamp handed to the first view's drawing manager.
#include "Application.h"
#include "HeaderWidget.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "SignaturenGruppe.h"
#include "TestServices.h"
#include "VLMainWidgetBasis.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Without a resolution chunk, so that small pictures stay small.
QByteArray png(QImage image)
{
    image.setDotsPerMeterX(0);
    image.setDotsPerMeterY(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A w × h picture, transparent but for an opaque rectangle.
QImage picture(int w, int h, const QRect &opaque, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(opaque, QColor(200, 30, 30));
    return image.convertToFormat(format);
}

// The same picture with a palette: index 0 transparent, index 1 opaque.
QImage indexedPicture(int w, int h, const QRect &opaque)
{
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgba(200, 30, 30, 255)});
    image.fill(0);
    for (int y = opaque.top(); y <= opaque.bottom(); ++y)
        for (int x = opaque.left(); x <= opaque.right(); ++x)
            image.setPixel(x, y, 1);
    return image;
}

struct Signature
{
    QString titel;
    QString titelEn;
    QByteArray data;
    int sigcode = -1;
    bool withTitel = true;
};

struct Group
{
    QString titel;
    QString titelEn;
    QList<Signature> signatures;
};

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

// Writes "vlicon.xml" and "vlicon.fc" as the product ships them: an 8-byte header, then
// the pictures back to back with their offsets in the description.
void writeSignatureFiles(const QString &xmlPath, const QString &dataPath, const QList<Group> &groups)
{
    QByteArray data("VLICON01");
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<signaturen>\n");
    for (const Group &group : groups) {
        xml += QStringLiteral("<gruppe>") + element(QStringLiteral("titel"), group.titel);
        if (!group.titelEn.isNull())
            xml += element(QStringLiteral("titel-en"), group.titelEn);
        for (const Signature &s : group.signatures) {
            xml += QStringLiteral("<signatur>");
            if (s.withTitel)
                xml += element(QStringLiteral("titel"), s.titel) + element(QStringLiteral("titel-en"), s.titelEn);
            xml += element(QStringLiteral("offset"), QString::number(data.size()));
            if (s.sigcode >= 0)
                xml += element(QStringLiteral("sigcode"), QString::number(s.sigcode));
            xml += QStringLiteral("</signatur>\n");
            data += s.data;
        }
        xml += QStringLiteral("</gruppe>\n");
    }
    xml += QStringLiteral("</signaturen>\n");
    QFile x(xmlPath);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(xml.toUtf8());
    QFile d(dataPath);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(data);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

Signature sig(const QString &titel, const QImage &image, int sigcode = -1)
{
    return {titel, titel + QStringLiteral(" (en)"), png(image), sigcode};
}

// Four economic groups and, last, the "Items" group of the search window.
QList<Group> economicGroups()
{
    const QImage pin = picture(40, 20, QRect(10, 4, 20, 12));
    const QImage wide = picture(60, 30, QRect(0, 0, 60, 30));
    return {
        {QStringLiteral("Landwirtschaft"), QStringLiteral("Agriculture"),
         {sig(QStringLiteral("Weizen"), pin), sig(QStringLiteral("Rinder"), wide)}},
        {QStringLiteral("Bergbau"), QStringLiteral("Mining"), {sig(QStringLiteral("Kohle"), pin)}},
        {QStringLiteral("Industrie"), QStringLiteral("Industry"), {sig(QStringLiteral("Stahl"), pin)}},
        {QStringLiteral("Dienstleistungen"), QStringLiteral("Services"), {sig(QStringLiteral("Bank"), wide)}},
        {QStringLiteral("Items"), QStringLiteral("Items"),
         {sig(QStringLiteral("Hafen"), pin, 4711), sig(QStringLiteral("Flughafen"), wide, 4712)}},
    };
}

class Signatures : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    explicit Signatures(double scale = 1.0) : services(scale)
    {
        Application::setLanguage(QStringLiteral("de"));
        services.setSettingFile(folder.filePath(QStringLiteral("settings.ini")));
        view.setPaintManager(std::make_unique<PaintItemManager>());
        LegendeManager2::attachTo(&view);
        manager = frame.wirtschaftManager();
        manager->setFirstView(&view);
        manager->initialize();
    }

    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    void load(const QList<Group> &groups)
    {
        writeSignatureFiles(path("vlicon.xml"), path("vlicon.fc"), groups);
        manager->setSignatureFile(path("vlicon.xml"), path("vlicon.fc"));
    }
    WirtschaftTabMenu *panel() { return frame.wirtschaftTabMenu(); }
    PaintItemManager *drawing() const { return view.paintManager(); }
    Legendeansicht *row(int page, int index)
    {
        LegendePage *p = frame.wirtschaftPage(QStringLiteral("page_item%1").arg(page));
        return p ? p->rows().value(index) : nullptr;
    }
    // A row takes clicks on its picture and its title.
    void click(Legendeansicht *r)
    {
        QTest::mouseClick(r->findChild<QWidget *>(QStringLiteral("title")), Qt::LeftButton, {}, QPoint(2, 2));
    }

    QTemporaryDir folder;
    TestServices services;
    VLMainWidgetBasis frame{QStringLiteral("VLSkinManager")};
    VLViewObject view{QStringLiteral("ViewObject1")};
    WirtschaftManager *manager = nullptr;
};

} // namespace

TEST_F(Signatures, PictureLengthsFollowTheOffsetsAfterTheHeader)
{
    // Three pictures at 8, 100 and 250 of a 400-byte file: 92, 150 and 150 bytes. Each is
    // padded to its length, so a wrong length moves the start of the next one. Small
    // binary colour maps, since a PNG with its chunks does not fit into 92 bytes.
    const auto ppm = [](int w, int h) {
        return "P6\n" + QByteArray::number(w) + ' ' + QByteArray::number(h) + "\n255\n" + QByteArray(w * h * 3, char(200));
    };
    const QByteArray pictures[] = {ppm(3, 3), ppm(5, 4), ppm(7, 2)};
    const int offsets[] = {8, 100, 250, 400};
    QByteArray data("\x89PNG\r\n\x1a\n", 8); // header bytes that look like a picture start
    for (int i = 0; i < 3; ++i) {
        ASSERT_LE(pictures[i].size(), offsets[i + 1] - offsets[i]);
        data += pictures[i].leftJustified(offsets[i + 1] - offsets[i], '\0');
    }
    ASSERT_EQ(data.size(), 400);
    writeFile(path("vlicon.fc"), data);
    writeFile(path("vlicon.xml"),
              "<signaturen><gruppe><titel>Items</titel>"
              "<signatur><offset>8</offset></signatur><signatur><offset>100</offset></signatur>"
              "<signatur><offset>250</offset></signatur></gruppe></signaturen>");
    manager->setSignatureFile(path("vlicon.xml"), path("vlicon.fc"));

    SignaturenGruppe *items = manager->signaturenGruppe(QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 3);
    EXPECT_EQ(items->items[0]->picture.size(), QSize(3, 3));
    EXPECT_EQ(items->items[1]->picture.size(), QSize(5, 4));
    EXPECT_EQ(items->items[2]->picture.size(), QSize(7, 2));
}

TEST_F(Signatures, LengthsTheFileCannotHoldGiveNullPictures)
{
    const QByteArray a = png(picture(3, 3, QRect(0, 0, 3, 3)));
    const QByteArray b = png(picture(4, 4, QRect(0, 0, 4, 4)));
    struct Case
    {
        const char *name;
        QList<int> offsets; // of the three signatures; the file holds a at 8, b after it
        int fileSize;
        QList<bool> decoded;
    };
    const int bAt = 8 + a.size();
    const Case cases[] = {
        {"all in order", {8, bAt, bAt + b.size()}, bAt + b.size() + 10, {true, true, false}},
        // The second length is negative: nothing is read for it, the third then reads
        // from where the first ended and reaches past the end.
        {"negative length", {8, bAt + 20, bAt}, bAt + b.size(), {true, false, false}},
        // The file is cut short inside the second picture.
        {"cut short", {8, bAt, bAt + b.size()}, bAt + b.size() / 2, {true, false, false}},
        // The last offset lies beyond the end of the file: the second length reaches past
        // it, the last one is negative.
        {"last offset past the end", {8, bAt, bAt + b.size() + 100}, bAt + b.size(), {true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray data = QByteArray(8, 'H') + a + b;
        data = data.leftJustified(c.fileSize, '\0', true);
        writeFile(path("vlicon.fc"), data);
        QByteArray xml("<signaturen><gruppe><titel>Items</titel>");
        for (int offset : c.offsets)
            xml += "<signatur><offset>" + QByteArray::number(offset) + "</offset></signatur>";
        writeFile(path("vlicon.xml"), xml + "</gruppe></signaturen>");
        manager->setSignatureFile(path("vlicon.xml"), path("vlicon.fc"));
        SignaturenGruppe *items = manager->signaturenGruppe(QStringLiteral("Items"));
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->items.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!items->items[i]->picture.isNull(), c.decoded[i]) << "signature " << i;
    }
}

TEST_F(Signatures, MissingPictureFileKeepsThePages)
{
    load(economicGroups());
    ASSERT_EQ(panel()->combobox()->count(), 4);
    Legendeansicht *first = row(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titel(), QStringLiteral("Weizen"));

    writeSignatureFiles(path("other.xml"), path("other.fc"),
                        {{QStringLiteral("Fischerei"), QStringLiteral("Fishing"),
                          {sig(QStringLiteral("Fisch"), picture(8, 8, QRect(0, 0, 8, 8)))}}});
    manager->setSignatureFile(path("other.xml"), path("missing.fc"));

    SignaturenGruppe *fishing = manager->signaturenGruppe(QStringLiteral("Fischerei"));
    ASSERT_NE(fishing, nullptr);
    EXPECT_TRUE(fishing->items[0]->picture.isNull());
    EXPECT_EQ(manager->signaturenGruppe(QStringLiteral("Landwirtschaft")), nullptr);
    // The pages and the combo box still show the earlier signatures, and they still work.
    EXPECT_EQ(panel()->combobox()->count(), 4);
    EXPECT_EQ(row(0, 0), first);
    EXPECT_EQ(first->titel(), QStringLiteral("Weizen"));
    click(first);
    EXPECT_EQ(drawing()->paintMode(), 16);
    EXPECT_EQ(drawing()->customObject().width(), 10); // half of the 20-pixel crop
}

TEST(SignatureOpaqueArea, CropAndAnchor)
{
    const QRect block(10, 4, 20, 12); // (10, 4) to (29, 15)
    const QImage argb = picture(40, 20, block);
    struct Case
    {
        const char *name;
        QImage image;
        QSize crop; // invalid: no picture
        QPointF anchor;
    };
    const QPointF before(0.3, 0.7);
    const Case cases[] = {
        {"ARGB block", argb, QSize(20, 12), QPointF(0.45, 0.5)},
        {"fully transparent", picture(40, 20, QRect()), QSize(), before},
        {"no alpha channel", picture(40, 20, block, QImage::Format_RGB32), QSize(40, 20), QPointF(19 / 40.0, 10 / 20.0)},
        // 24-bit pixels: three bytes each, read as colours, not as 32-bit words.
        {"24-bit", picture(40, 20, block, QImage::Format_RGB888), QSize(40, 20), QPointF(19 / 40.0, 10 / 20.0)},
        {"indexed with transparent entry", indexedPicture(40, 20, block), QSize(20, 12), QPointF(0.45, 0.5)},
        {"indexed from PNG", QImage::fromData(png(indexedPicture(40, 20, block))), QSize(20, 12), QPointF(0.45, 0.5)},
        // Right of and above the centre (cx 19, cy 9): dx = -6, dy = -4, the anchor stays.
        {"upper right", picture(40, 20, QRect(25, 0, 11, 6)), QSize(11, 6), before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointF anchor = before;
        const QPixmap crop = WirtschaftManager::opaqueArea(c.image, &anchor);
        EXPECT_EQ(crop.isNull(), !c.crop.isValid());
        if (c.crop.isValid()) {
            EXPECT_EQ(crop.size(), c.crop);
        }
        EXPECT_NEAR(anchor.x(), c.anchor.x(), 1e-6);
        EXPECT_NEAR(anchor.y(), c.anchor.y(), 1e-6);
        // Every format crops as its 32-bit ARGB version does.
        QPointF argbAnchor = before;
        const QPixmap argbCrop = WirtschaftManager::opaqueArea(c.image.convertToFormat(QImage::Format_ARGB32), &argbAnchor);
        EXPECT_EQ(crop.toImage().convertToFormat(QImage::Format_ARGB32), argbCrop.toImage().convertToFormat(QImage::Format_ARGB32));
        EXPECT_NEAR(anchor.x(), argbAnchor.x(), 1e-9);
        EXPECT_NEAR(anchor.y(), argbAnchor.y(), 1e-9);
    }
    // The PNG case above must really be a palette picture to show anything.
    EXPECT_EQ(QImage::fromData(png(indexedPicture(40, 20, block))).format(), QImage::Format_Indexed8);
}

TEST_F(Signatures, TitlesGroupsAndCodes)
{
    const QImage a = picture(30, 10, QRect(0, 0, 30, 10));
    const QImage b = picture(10, 30, QRect(0, 0, 10, 30));
    QList<Group> groups = {
        {QStringLiteral("Bergbau"), QStringLiteral("Mining"),
         {sig(QStringLiteral("Kohle"), a, 12), sig(QStringLiteral("Erz"), b), sig(QStringLiteral("Gas"), b)}},
        {QStringLiteral("Ohne Englisch"), QString(), {sig(QStringLiteral("Salz"), a)}},
    };
    groups[0].signatures[2].withTitel = false;
    struct Case
    {
        const char *language;
        QStringList groupTitles;
        QStringList firstGroupTexts;
    };
    const Case cases[] = {
        {"de", {"Bergbau", "Ohne Englisch"}, {"Kohle", "Erz", ""}},
        {"en", {"Mining", ""}, {"Kohle (en)", "Erz (en)", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Application::setLanguage(QLatin1String(c.language)));
        load(groups);
        ASSERT_EQ(manager->groups().size(), 2);
        QStringList titles;
        for (SignaturenGruppe *group : manager->groups())
            titles << group->titel;
        EXPECT_EQ(titles, c.groupTitles);
        const SignaturenGruppe *first = manager->groups().value(0);
        QStringList texts;
        for (const PsdLayerInfoQt *entry : first->items)
            texts << entry->text;
        EXPECT_EQ(texts, c.firstGroupTexts);
        EXPECT_EQ(first->items[0]->sigcode, 12);
        EXPECT_EQ(first->items[1]->sigcode, -1);
        EXPECT_EQ(first->items[0]->firstRow, true);
        EXPECT_EQ(first->items[1]->firstRow, false);
        EXPECT_EQ(manager->groups().value(1)->items[0]->firstRow, true);
        // The largest single picture: 30 × 10 first, then 10 × 30 is taller.
        EXPECT_EQ(first->maxSize, QSize(10, 30));
    }
    Application::setLanguage(QStringLiteral("de"));
    load(groups);

    // Broken XML and a missing description change nothing.
    writeFile(path("broken.xml"), "<signaturen><gruppe><titel>Neu</titel>");
    manager->setSignatureFile(path("broken.xml"), path("vlicon.fc"));
    manager->setSignatureFile(path("absent.xml"), path("vlicon.fc"));
    EXPECT_NE(manager->signaturenGruppe(QStringLiteral("Bergbau")), nullptr);
    EXPECT_EQ(manager->signaturenGruppe(QString()), nullptr);

    // Another root element gives no groups.
    writeFile(path("other.xml"), "<legende><gruppe><titel>Bergbau</titel></gruppe></legende>");
    manager->setSignatureFile(path("other.xml"), path("vlicon.fc"));
    EXPECT_TRUE(manager->groups().isEmpty());
}

TEST_F(Signatures, OnePagePerGroupButItems)
{
    load(economicGroups());
    const QStringList titles{"Landwirtschaft", "Bergbau", "Industrie", "Dienstleistungen"};
    QComboBox *combo = panel()->combobox();
    ASSERT_EQ(combo->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo->itemText(i), titles[i]);
        LegendePage *page = frame.wirtschaftPage(QStringLiteral("page_item%1").arg(i));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->clickable);
        EXPECT_DOUBLE_EQ(page->scalePercent(), 30.0);
        EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("footer"))->isHidden());
        EXPECT_EQ(panel()->stack()->indexOf(page), i);
        EXPECT_EQ(page->rows().size(), manager->groups().value(i)->items.size());
    }
    EXPECT_EQ(frame.wirtschaftPage(QStringLiteral("page_item4")), nullptr);

    // The search window's group: read with its codes, not cropped, anchors at (0, 0).
    SignaturenGruppe *items = manager->signaturenGruppe(QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 2);
    EXPECT_EQ(items->items[0]->sigcode, 4711);
    EXPECT_EQ(items->items[1]->sigcode, 4712);
    EXPECT_EQ(items->items[0]->picture.size(), QSize(40, 20));
    EXPECT_EQ(items->items[0]->anchorPoint, QPointF(0, 0));
    // The other groups are cropped, with their anchors.
    const PsdLayerInfoQt *wheat = manager->groups().value(0)->items[0];
    EXPECT_EQ(wheat->picture.size(), QSize(20, 12));
    EXPECT_NEAR(wheat->anchorPoint.x(), 0.45, 1e-6);
    EXPECT_NEAR(wheat->anchorPoint.y(), 0.5, 1e-6);

    for (int i : {3, 1}) {
        panel()->buttonClicked(i);
        EXPECT_EQ(combo->currentIndex(), i);
        EXPECT_EQ(panel()->stack()->currentIndex(), i);
        EXPECT_EQ(panel()->getActivePage(), frame.wirtschaftPage(QStringLiteral("page_item%1").arg(i)));
    }

    // A second read with fewer groups: their pages are refilled, the rest stays.
    load({economicGroups()[1], economicGroups()[4]});
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Bergbau"));
    EXPECT_EQ(row(0, 0)->titel(), QStringLiteral("Kohle"));
}

TEST_F(Signatures, TitleBarAndSizeButtons)
{
    WirtschaftTabMenu *menu = panel();
    EXPECT_EQ(menu->objectName(), QStringLiteral("stempelwidget"));
    EXPECT_EQ(menu->header()->titel(), QStringLiteral("Signaturen"));
    EXPECT_EQ(menu->formatSize(), 2);
    const QStringList tips{"Fein", "Halbfett", "Fett", "Extrafett"};
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(menu->sizeButtons()->button(id)->toolTip(), tips[id]);

    for (int id : {2, 1, 0}) {
        menu->slotClickedItem(id);
        EXPECT_EQ(menu->stack()->currentIndex(), id);
    }
    menu->slotClickedItem(4);
    EXPECT_EQ(menu->stack()->currentIndex(), 0);

    menu->show();
    QSignalSpy closed(menu, &WirtschaftTabMenu::signalClose);
    menu->slotClickedItem(5);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(menu->isVisible());
}

namespace {

struct PreparedCase
{
    double scale;
};

class PreparedPictures : public Signatures, public testing::WithParamInterface<PreparedCase>
{
protected:
    PreparedPictures() : Signatures(GetParam().scale) {}
};

// The smallest rectangle of pixels that are not transparent.
QRect opaqueRect(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

TEST_P(PreparedPictures, ScaledAndCentredOnTheGroupCanvas)
{
    const double s = GetParam().scale;
    // Opaque pictures of 90 × 40 and 50 × 60: the group's largest is 50 × 60 (taller).
    load({{QStringLiteral("Industrie"), QStringLiteral("Industry"),
           {sig(QStringLiteral("breit"), picture(90, 40, QRect(0, 0, 90, 40))),
            sig(QStringLiteral("hoch"), picture(50, 60, QRect(0, 0, 50, 60)))}}});
    const SignaturenGruppe *group = manager->groups().value(0);
    ASSERT_EQ(group->maxSize, QSize(50, 60));
    const double f = s / 2 * 70;
    const int W = int(float(50) / 100 * f);
    const int H = int(float(60) / 100 * f);
    for (const PsdLayerInfoQt *entry : group->items) {
        const QSize size = entry->picture.size();
        SCOPED_TRACE(size.width());
        const QSize scaled = size.scaled(int(size.width() / 100.0 * f), int(size.height() / 100.0 * f),
                                         Qt::KeepAspectRatioByExpanding);
        const QImage shown = entry->preparedPicture.toImage();
        EXPECT_EQ(shown.size(), QSize(int(12 * s + W), int(12 * s + H)));
        const QPoint at(int(6 * s + (W - scaled.width()) * 0.5), int((H - scaled.height()) * 0.5 + 6 * s));
        EXPECT_EQ(opaqueRect(shown), QRect(at, scaled).intersected(shown.rect()));
    }
    // The page shows the prepared pictures.
    EXPECT_EQ(frame.wirtschaftPage(QStringLiteral("page_item0"))->scalePercent(), 30 * s);
}

INSTANTIATE_TEST_SUITE_P(Scales, PreparedPictures, testing::Values(PreparedCase{1.0}, PreparedCase{2.0}));

TEST_F(Signatures, ClickStampsAtTheChosenSize)
{
    // A 200-pixel-wide signature, cropped to itself; its anchor from the crop.
    load({{QStringLiteral("Industrie"), QStringLiteral("Industry"),
           {sig(QStringLiteral("Werk"), picture(200, 100, QRect(0, 0, 200, 100))),
            sig(QStringLiteral("Mine"), picture(40, 20, QRect(10, 4, 20, 12)))}}});
    WirtschaftTabMenu *menu = panel();

    // Before any signature was chosen nothing happens.
    menu->sizeButtons()->button(0)->click();
    manager->setLastStatus();
    EXPECT_EQ(drawing()->paintMode(), 0);
    EXPECT_TRUE(drawing()->customObject().isNull());
    manager->slotShowLargeLegendeItem(nullptr);
    EXPECT_EQ(drawing()->paintMode(), 0);

    click(row(0, 0));
    EXPECT_EQ(drawing()->paintMode(), 16);
    EXPECT_EQ(drawing()->customObject().width(), 20);
    EXPECT_NEAR(drawing()->customObjectOffset().x(), 99 / 200.0, 1e-6);
    EXPECT_NEAR(drawing()->customObjectOffset().y(), 0.5, 1e-6);

    const int widths[] = {20, 50, 100, 200};
    for (int id : {3, 1, 2, 0}) {
        SCOPED_TRACE(id);
        menu->sizeButtons()->button(id)->click();
        EXPECT_EQ(manager->stampPixmap().width(), widths[id]);
        EXPECT_EQ(drawing()->customObject().width(), widths[id]);
    }

    // Outside stamp mode a size click changes only the stored stamp.
    drawing()->setPaintMode(0);
    menu->sizeButtons()->button(3)->click();
    EXPECT_EQ(manager->stampPixmap().width(), 200);
    EXPECT_EQ(drawing()->customObject().width(), 20);
    EXPECT_EQ(drawing()->paintMode(), 0);

    // Choosing the tool again restores the stamp while a row of the shown page is marked.
    manager->setLastStatus();
    EXPECT_EQ(drawing()->paintMode(), 16);
    EXPECT_EQ(drawing()->customObject().width(), 200);

    // Without a marked row on the shown page it does not.
    drawing()->setPaintMode(0);
    load({{QStringLiteral("Industrie"), QStringLiteral("Industry"),
           {sig(QStringLiteral("Werk"), picture(200, 100, QRect(0, 0, 200, 100)))}}});
    ASSERT_FALSE(frame.activePage()->hasSelection());
    manager->setLastStatus();
    EXPECT_EQ(drawing()->paintMode(), 0);
}

TEST_F(Signatures, UnreadablePictureKeepsTheStamp)
{
    Group group{QStringLiteral("Industrie"), QStringLiteral("Industry"),
                {sig(QStringLiteral("Werk"), picture(200, 100, QRect(0, 0, 200, 100)))}};
    group.signatures.append({QStringLiteral("kaputt"), QStringLiteral("broken"), QByteArray("not a picture")});
    load({group});
    click(row(0, 0));
    ASSERT_EQ(drawing()->customObject().width(), 100);
    drawing()->setPaintMode(0);
    click(row(0, 1));
    EXPECT_EQ(drawing()->paintMode(), 0);
    EXPECT_EQ(drawing()->customObject().width(), 100);
    EXPECT_EQ(manager->chosenPixmap().width(), 200);
}
