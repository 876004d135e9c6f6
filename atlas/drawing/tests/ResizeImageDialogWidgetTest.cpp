/*
 * Checks the picture size dialog in two ways: through getNewSize with scripted answers, and by
 * setting the spin boxes of a live dialog. What the fields show and what comes back are compared
 * separately, because cancelling goes by the given size and not by the displayed one.
 */
#include "ResizeImageDialog.h"
#include "SizeDialogAnswerer.h"

#include <QDoubleSpinBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    const char *name;
    QSizeF given;
    SizeDialogAnswerer::Answer answer;
    QSizeF shown;  // what the dialog opens with
    QSizeF result;
};

TEST(ResizeImageDialog, GetNewSize)
{
    using A = SizeDialogAnswerer;
    // Cancelling 640.7 x 480.2 returns it cut to 640 x 480 although the fields round to 641 x 480;
    // a width of 5000 shows as 4000 but comes back as 5000.
    const QList<SizeCase> cases = {
        {"confirmed", {400, 300}, A::confirm(200, 100), {400, 300}, {200, 100}},
        {"cancelled, cut to whole numbers", {640.7, 480.2}, A::cancel(), {641, 480}, {640, 480}},
        {"wider than the fields take, cancelled", {5000, 300}, A::cancel(), {4000, 300}, {5000, 300}},
        {"wider than the fields take, confirmed", {5000, 300}, A::confirm(2500, 50), {4000, 300}, {2500, 50}},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        SizeDialogAnswerer answerer({c.answer});
        const QSizeF result = ResizeImageDialog::getNewSize(nullptr, c.given.width(), c.given.height());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(answerer.opened, QList<QSizeF>({c.shown}));
        EXPECT_EQ(answerer.unexpected, 0);
    }
}

TEST(ResizeImageDialog, ZeroSizeCannotBeConfirmed)
{
    ResizeImageDialog dialog(nullptr, 80, 60);
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("widthSpinBox"));
    auto *height = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("heightSpinBox"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    ASSERT_TRUE(width && height && ok);

    // One zero side is enough to disable the button, and the valid sizes in between prove that it
    // is enabled again.
    const QList<QPair<QSizeF, bool>> steps = {
        {{80, 60}, true}, {{0, 60}, false}, {{5, 60}, true}, {{5, 0}, false}, {{0, 0}, false}, {{1, 1}, true},
    };
    for (const auto &step : steps) {
        width->setValue(step.first.width());
        height->setValue(step.first.height());
        EXPECT_EQ(ok->isEnabled(), step.second) << step.first.width() << " x " << step.first.height();
    }
}

} // namespace
