// Rewriting page ids and file names between an edition of the series and its base edition.
#include "MapCatalogue.h"
#include "Velmora2Mapper.h"

#include <gtest/gtest.h>

namespace {

// Serves as the installed catalogue and only tells which atlas runs; it has no entries. The
// destructor installs null whatever is installed by then, so one object must be gone before the
// next is made.
class RunningProduct : public MapCatalogue
{
public:
    explicit RunningProduct(const QString &atlasId)
        : m_atlasId(atlasId)
    {
        install(this);
    }
    ~RunningProduct() override { install(nullptr); }

    MapInfoExt *mapInfoExt(const QString &) override { return nullptr; }
    QString thumbnailFolder() const override { return QString(); }
    QString runningAtlasId() const override { return m_atlasId; }

private:
    QString m_atlasId;
};

QString replaced(const QString &text, const QString &newId)
{
    // replaceIfVelmora2() changes its argument in place, so it works on a copy here.
    QString result = text;
    Velmora2Mapper::replaceIfVelmora2(result, newId);
    return result;
}

TEST(Velmora2Mapper, EditionOfTheSeries)
{
    RunningProduct product(QStringLiteral("570360"));
    struct Case
    {
        const char *id;
        const char *a;
        const char *b;
    };
    // Column a is the result of idChangeVelmora2a() and b that of idChangeVelmora2b(). With 570360
    // running, a turns 570360_031_032 into 570359_031_032 and b does the reverse. The ids ending
    // in 030_031, lacking a third part or having letters in the second stay as they are under
    // both.
    const Case cases[] = {
        {"570360_031_032", "570359_031_032", "570360_031_032"},
        {"570360_030_031", "570360_030_031", "570360_030_031"},
        {"570360_031", "570360_031", "570360_031"},
        {"570359_031_032", "570359_031_032", "570360_031_032"},
        {"570360_abc_032", "570360_abc_032", "570360_abc_032"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Velmora2Mapper::idChangeVelmora2a(QLatin1String(c.id)), QLatin1String(c.a)) << c.id;
        EXPECT_EQ(Velmora2Mapper::idChangeVelmora2b(QLatin1String(c.id)), QLatin1String(c.b)) << c.id;
    }
    // The rewrite also reaches ids inside longer text: both the one in the file name and the bare
    // one at the end change.
    EXPECT_EQ(replaced(QStringLiteral("/M/ThumbnailsSeiten/T_570360_040_041.ialpha and 570360"), QStringLiteral("570359")),
              QStringLiteral("/M/ThumbnailsSeiten/T_570359_040_041.ialpha and 570359"));
}

TEST(Velmora2Mapper, ProductsOutsideTheSeriesKeepTheirIds)
{
    // A running atlas id shorter than the series prefix is not in the series either.
    for (const char *atlasId : {"570310", "5703", ""}) {
        // Made anew in each pass and uninstalled at its end, so the check after the loops runs
        // with no catalogue installed.
        const RunningProduct product{QLatin1String(atlasId)};
        for (const QString &id : {QStringLiteral("570310_031_032"), QStringLiteral("570359_031_032")}) {
            EXPECT_EQ(Velmora2Mapper::idChangeVelmora2a(id), id) << atlasId;
            EXPECT_EQ(Velmora2Mapper::idChangeVelmora2b(id), id) << atlasId;
            EXPECT_EQ(replaced(id, QStringLiteral("570359")), id) << atlasId;
        }
    }
    // No running product at all.
    EXPECT_EQ(Velmora2Mapper::idChangeVelmora2b(QStringLiteral("570359_031_032")), QStringLiteral("570359_031_032"));
}

} // namespace
