#include "content/app.h"
#include "content/error_catalogue.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "support/fixture.h"

#include <QTest>

namespace {

class ErrorCatalogueTest : public AppTest
{
};

struct CatalogueCase
{
    const char *code;
    const char *text;
    bool reminder;
};

TEST_F(ErrorCatalogueTest, ComposesNumberTextAndReminder)
{
    const CatalogueCase cases[] = {
        {"ER002", " Unable to load  Description  for year selected.", true},
        {"ER023", " Vexora photo not found for year selected.", true},
        {"ER019", "", true},
        {"ER099", "", true},
        {"ER025", " Unable to load the text file.", true},
        {"ER028", " Unable to load the text file.", true},
        {"ER031", " Unable to load the text file.", true},
        {"ER034", " You must select both a Start Year and an End Year. ", false},
        {"ER036", " 'TO' year may not be earlier than 'FROM' year.", false},
        {"ER043", "  ", true},
        {"ER046", " ", true},
        {"ER054", "       ", true},
        {"ER056", " Unable to load 'What's New' text file.", true},
    };
    for (const CatalogueCase &c : cases) {
        SCOPED_TRACE(c.code);
        clearBoxes();
        S().ErrorCode = QLatin1String(c.code);
        ShowErrorMessage();
        QString expected = QStringLiteral("Error number: ") + QLatin1String(c.code)
            + QStringLiteral("\r\n\r\n") + QLatin1String(c.text);
        if (c.reminder)
            expected += QStringLiteral(
                "\r\n\r\nMake sure that the Vexora Compendra is in the CDROM drive.");
        EXPECT_EQ(S().MessageText, expected);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).prompt, expected);
        EXPECT_EQ(boxes().at(0).title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbCritical);
        EXPECT_EQ(S().MessageText.split(QStringLiteral("\r\n")).size(), c.reminder ? 5 : 3);
    }
}

TEST_F(ErrorCatalogueTest, SoundFileTextDropsFiveCharacters)
{
    S().SoundFile = QStringLiteral("E:\\wav\\horns.wav");
    S().ErrorCode = QStringLiteral("ER032");
    ShowErrorMessage();
    EXPECT_TRUE(S().MessageText.endsWith(
        QStringLiteral(" Unable to load sound file: v\\horns.wav\r\n\r\nMake sure that the Vexora "
                       "Compendra is in the CDROM drive.")));
}

TEST_F(ErrorCatalogueTest, RetryReturnsWithoutTouchingTheWindow)
{
    Form1 &form = startOnDisc();
    form.setEnabled(false);
    for (const char *code : {"ER001", "ER037", "ER055"}) {
        SCOPED_TRACE(code);
        clearBoxes();
        S().ErrorCode = QLatin1String(code);
        ShowErrorMessage();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).style, vxp::vbRetryCancel);
        EXPECT_EQ(S().MessageResult, QStringLiteral("4"));
        EXPECT_FALSE(form.isEnabled());
    }
}

TEST_F(ErrorCatalogueTest, CancelEndsTheProgramWithoutSavingTheWindow)
{
    startOnDisc();
    for (const char *code : {"ER001", "ER037", "ER055"}) {
        SCOPED_TRACE(code);
        answerNext(vxp::vbCancel);
        S().ErrorCode = QLatin1String(code);
        EXPECT_THROW(ShowErrorMessage(), ProgramEnded);
        EXPECT_EQ(S().MessageResult, QStringLiteral("2"));
    }
    EXPECT_FALSE(form().closingStepsRan());
}

TEST_F(ErrorCatalogueTest, NoticeFocusesTheNextYearButtonAndEnablesTheWindow)
{
    Form1 &form = startOnDisc();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    struct FocusCase
    {
        int current;
        int focused;
    };
    for (const FocusCase c : {FocusCase {35, 1}, FocusCase {7, 8}, FocusCase {0, 1}}) {
        SCOPED_TRACE(c.current);
        form.setEnabled(false);
        S().CurrentYearButton = static_cast<int16_t>(c.current);
        S().ErrorCode = QStringLiteral("ER023");
        ShowErrorMessage(ErrorPending::No);
        EXPECT_TRUE(form.isEnabled());
        EXPECT_EQ(form.focusWidget(), form.cmdYR[c.focused]);
    }
}

TEST_F(ErrorCatalogueTest, TrappedErrorLeavesTheFocusButEnablesTheWindow)
{
    Form1 &form = startOnDisc();
    form.cmdYR[20]->setFocus();
    S().CurrentYearButton = 7;
    S().ErrorCode = QStringLiteral("ER021");
    ShowErrorMessage(ErrorPending::Yes);
    EXPECT_EQ(form.focusWidget(), form.cmdYR[20]);
    form.setEnabled(false);
    ShowErrorMessage(ErrorPending::Yes);
    EXPECT_TRUE(form.isEnabled());
}

} // namespace
