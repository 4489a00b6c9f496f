// The calculation as the user drives it: typing into the real window's fields, clicking its
// check boxes, and reading the result labels and looks.

#include "Controls.h"
#include "uitestfixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString Alarm = QStringLiteral("Label2Style1");
const QString ErrorLook = QStringLiteral("MaxYDimStyle1");
const QString PlusMinusLook = QStringLiteral("MaxHoleDiaStyle1");

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void results_data();
    void results();
    void plusMinusInWindow_data();
    void plusMinusInWindow();
    void typingSignEmptiesMinAtOnce();
    void checkBoxesSwitchSymbolsAndMode();
    void programChangesAndFocusRecalculate();
    void commaSeparator();

private:
    void type(const QStringList &texts);
    ModalGuard *m_guard = nullptr;
};

void TestCalculation::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestCalculation::init()
{
    UiFixture::createWindows();
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    m_guard = new ModalGuard;
}

void TestCalculation::cleanup()
{
    const QStringList seen = UiFixture::finish(m_guard);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(", ")));
}

void TestCalculation::type(const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        auto *field = MainForm->findChild<QLineEdit *>(FieldNames[i]);
        if (!texts[i].isEmpty()) {
            field->setFocus();
            QTest::keyClicks(field, texts[i]);
        }
    }
}

void TestCalculation::results_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("diametral");
    QTest::addColumn<bool>("mmc");
    QTest::addColumn<QStringList>("mids");       // dia, Y, X
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("positionAlarm");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("atMmc");
    QTest::addColumn<bool>("atMmcAlarm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("maxLooks");   // MaxHoleDia, MaxYDim, MaxXDim

    const QStringList worked = {"0.014", "0.2525+0.01-0.005", "", "1.005", "0.995", "2.004",
                                "1.996", "0.2515", "1.004", "1.997"};
    const QStringList workedMids = {"(0.2550)", "(1.0000)", "(2.0000)"};
    const QStringList zeroMids = {"(0.0000)", "(0.0000)", "(0.0000)"};
    const QStringList normal = {"", "", ""};
    const QStringList workedLooks = {PlusMinusLook, "", ""};
    auto with = [](QStringList texts, int index, const QString &text) {
        texts[index] = text;
        return texts;
    };

    QTest::newRow("worked example") << worked << true << true << workedMids << "0.0100" << false
                                    << "0.0040" << "0.0060" << false << "" << workedLooks;
    QTest::newRow("worked example, radial") << worked << false << true << workedMids << "0.0050"
                                            << false << "0.0040" << "0.0030" << false << ""
                                            << workedLooks;
    QTest::newRow("bonus brings it back") << with(worked, 0, "0.008") << true << true << workedMids
                                          << "0.0100" << true << "0.0040" << "0.0060" << false
                                          << "" << workedLooks;
    QTest::newRow("MMC not applied") << worked << true << false << workedMids << "0.0100" << false
                                     << "---" << "---" << false << "" << workedLooks;

    const QStringList shortCut = {"0.015", "", "", "", "", "", "", "", "0.008", "0.006"};
    QTest::newRow("short-cut, diametral") << shortCut << true << false << zeroMids << "0.0200"
                                          << true << "---" << "---" << false << "" << normal;
    QTest::newRow("short-cut, radial") << shortCut << false << false << zeroMids << "0.0100"
                                       << false << "---" << "---" << false << "" << normal;
    QTest::newRow("pair with its max only")
        << QStringList{"0.015", "", "", "1.005", "", "", "", "", "0.008", "0.006"} << true
        << false << zeroMids << "0.0200" << true << "---" << "---" << false << "" << normal;

    const QStringList undersized = {"0.012", "0.260", "0.250", "", "", "", "", "0.248", "0.003",
                                    "0.004"};
    const QStringList holeMids = {"(0.2550)", "(0.0000)", "(0.0000)"};
    QTest::newRow("undersized hole") << undersized << true << true << holeMids << "0.0100" << false
                                     << "-0.0020" << "0.0100" << false << "" << normal;
    QTest::newRow("oversized hole") << with(undersized, 7, "0.262") << true << true << holeMids
                                    << "0.0100" << false << "0.0120" << "0.0000" << false << ""
                                    << normal;
    QTest::newRow("MMC without actual diameter") << with(worked, 7, "") << true << true
                                                 << workedMids << "0.0100" << false << "---"
                                                 << "---" << false << "" << workedLooks;
    QTest::newRow("MMC without lower diameter limit")
        << with(with(worked, 1, "0.2625"), 2, "") << true << true
        << QStringList{"(0.0000)", "(1.0000)", "(2.0000)"} << "0.0100" << false << "---" << "---"
        << false << "" << normal;

    QTest::newRow("inverted Y") << with(with(worked, 3, "1.0"), 4, "1.2") << true << true
                                << QStringList{"(0.2550)", "(1.1000)", "(2.0000)"} << "---" << true
                                << "0.0040" << "---" << true
                                << "Error: Min Y is greater than Max Y."
                                << QStringList{PlusMinusLook, ErrorLook, ""};
    QTest::newRow("inverted hole diameter")
        << with(with(worked, 1, "0.25"), 2, "0.26") << true << true
        << QStringList{"(0.2550)", "(1.0000)", "(2.0000)"} << "---" << true << "-0.0085" << "---"
        << true << "Error: Min Dia is greater than Max Dia." << QStringList{ErrorLook, "", ""};
    QTest::newRow("all inverted: the last message stays")
        << QStringList{"0.014", "0.25", "0.26", "1.0", "1.2", "2.0", "2.2", "", "", ""} << true
        << false << QStringList{"(0.2550)", "(1.1000)", "(2.1000)"} << "---" << true << "---"
        << "---" << true << "Error: Min X is greater than Max X."
        << QStringList{ErrorLook, ErrorLook, ErrorLook};
    QTest::newRow("equal limits are no error")
        << QStringList{"0.014", "", "", "1.0", "1.0", "", "", "", "1.0", ""} << true << false
        << QStringList{"(0.0000)", "(1.0000)", "(0.0000)"} << "0.0000" << false << "---" << "---"
        << false << "" << normal;

    const QStringList empty(10);
    QTest::newRow("all empty") << empty << true << false << zeroMids << "0.0000" << false << "---"
                               << "---" << false << "" << normal;
    QTest::newRow("all empty, MMC applied") << empty << true << true << zeroMids << "0.0000"
                                            << false << "---" << "---" << false << "" << normal;
    QTest::newRow("empty tolerance, tiny result") << with(empty, 9, "0.00001") << true << false
                                                  << zeroMids << "0.0000" << true << "---"
                                                  << "---" << false << "" << normal;
    QTest::newRow("negative tolerance, zero result") << with(empty, 0, "-0.001") << true << false
                                                     << zeroMids << "0.0000" << true << "---"
                                                     << "---" << false << "" << normal;
    QTest::newRow("result equal to tolerance") << with(with(empty, 0, "0.01"), 9, "0.005") << true
                                               << false << zeroMids << "0.0100" << false << "---"
                                               << "---" << false << "" << normal;
    QTest::newRow("expressions in fields")
        << QStringList{"2*0.007", "", "", "", "", "", "", "", "-SQRT(16)/1000", "(1+2)/1000"}
        << true << false << zeroMids << "0.0100" << false << "---" << "---" << false << ""
        << normal;
}

void TestCalculation::results()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, diametral);
    QFETCH(bool, mmc);
    QFETCH(QStringList, mids);
    QFETCH(QString, position);
    QFETCH(bool, positionAlarm);
    QFETCH(QString, bonus);
    QFETCH(QString, atMmc);
    QFETCH(bool, atMmcAlarm);
    QFETCH(QString, message);
    QFETCH(QStringList, maxLooks);

    if (!diametral)
        QTest::mouseClick(MainForm->DiaCheckbox, Qt::LeftButton);
    if (mmc)
        QTest::mouseClick(MainForm->MMCCheckbox, Qt::LeftButton);
    type(texts);

    QCOMPARE(QStringList({textOf("MidDiaLabel"), textOf("MidYLabel"), textOf("MidXLabel")}), mids);
    QCOMPARE(textOf("VornikLabel"), position);
    QCOMPARE(lookOf("VornikLabel"), positionAlarm ? Alarm : QString());
    QCOMPARE(textOf("BonusLabel"), bonus);
    QCOMPARE(textOf("TPMMCLabel"), atMmc);
    QCOMPARE(lookOf("TPMMCLabel"), atMmcAlarm ? Alarm : QString());
    QCOMPARE(textOf("Label6"), message);
    QCOMPARE(QStringList({lookOf("MaxHoleDia"), lookOf("MaxYDim"), lookOf("MaxXDim")}), maxLooks);
    QCOMPARE(lookOf("BonusLabel"), QString());
}

void TestCalculation::plusMinusInWindow_data()
{
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("mid");
    QTest::addColumn<QString>("minAfter");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("message");
    QTest::newRow("plus-minus") << "10+-0.05" << "7" << "(10.0000)" << "" << PlusMinusLook << "";
    QTest::newRow("both parts") << "10+0.05-0.02" << "7" << "(10.0150)" << "" << PlusMinusLook << "";
    QTest::newRow("negative number") << "-5" << "7" << "(0.0000)" << "" << PlusMinusLook << "";
    QTest::newRow("inverted by the minus part") << "10-0.1-0.2" << "7" << "(10.0500)" << ""
                                                << ErrorLook << "Error: Min Y is greater than Max Y.";
    QTest::newRow("slash dropped") << "1/2" << "10" << "(11.0000)" << "10" << "" << "";
    QTest::newRow("blank dropped") << "1 000" << "998" << "(999.0000)" << "998" << "" << "";
    QTest::newRow("plus-minus sign is a plain value") << "10\u00B10.05" << "9.9" << "(0.0000)"
                                                      << "9.9" << "" << "";
    QTest::newRow("min read as typed") << "10" << "10-0.1" << "(9.9500)" << "10-0.1" << "" << "";
}

void TestCalculation::plusMinusInWindow()
{
    QFETCH(QString, maxText);
    QFETCH(QString, minText);
    QFETCH(QString, mid);
    QFETCH(QString, minAfter);
    QFETCH(QString, look);
    QFETCH(QString, message);
    QTest::keyClicks(MainForm->MinYDim, minText);
    QTest::keyClicks(MainForm->MaxYDim, maxText);
    QCOMPARE(textOf("MidYLabel"), mid);
    QCOMPARE(MainForm->MinYDim->text(), minAfter);
    QCOMPARE(lookOf("MaxYDim"), look);
    QCOMPARE(textOf("Label6"), message);
}

void TestCalculation::typingSignEmptiesMinAtOnce()
{
    QTest::keyClicks(MainForm->MinHoleDia, QStringLiteral("0.25"));
    QTest::keyClicks(MainForm->MaxHoleDia, QStringLiteral("0.26"));
    QCOMPARE(textOf("MidDiaLabel"), QStringLiteral("(0.2550)"));
    QSignalSpy minChanged(MainForm->MinHoleDia, &QLineEdit::textChanged);

    QTest::keyClick(MainForm->MaxHoleDia, Qt::Key_Plus);
    QCOMPARE(MainForm->MinHoleDia->text(), QString());
    QCOMPARE(minChanged.count(), 1); // the nested calculation ends after one level
    QCOMPARE(lookOf("MaxHoleDia"), PlusMinusLook);
    QCOMPARE(textOf("MidDiaLabel"), QStringLiteral("(0.2600)"));

    QTest::keyClick(MainForm->MaxHoleDia, Qt::Key_Backspace);
    QCOMPARE(MainForm->MaxHoleDia->text(), QStringLiteral("0.26"));
    QCOMPARE(MainForm->MinHoleDia->text(), QString());
    QCOMPARE(lookOf("MaxHoleDia"), QString());
    QCOMPARE(textOf("MidDiaLabel"), QStringLiteral("(0.0000)"));
}

void TestCalculation::checkBoxesSwitchSymbolsAndMode()
{
    type({"0.008", "", "", "", "", "", "", "", "0.003", "0.004"});
    QWidget *diaSign = MainForm->findChild<QWidget *>("DiaRectangle");
    QWidget *mmcSign = MainForm->findChild<QWidget *>("MMCRectangle");

    QTest::mouseClick(MainForm->DiaCheckbox, Qt::LeftButton);
    QVERIFY(!MainForm->DiaCheckbox->isChecked());
    QVERIFY(diaSign->isHidden());
    QCOMPARE(textOf("VornikLabel"), QStringLiteral("0.0050"));
    QCOMPARE(lookOf("VornikLabel"), QString());

    QTest::mouseClick(MainForm->DiaCheckbox, Qt::LeftButton);
    QVERIFY(!diaSign->isHidden());
    QCOMPARE(textOf("VornikLabel"), QStringLiteral("0.0100"));
    QCOMPARE(lookOf("VornikLabel"), Alarm);

    MainForm->MMCCheckbox->setChecked(true); // set by the program, as loading a file does
    QVERIFY(!mmcSign->isHidden());
    MainForm->MMCCheckbox->setChecked(false);
    QVERIFY(mmcSign->isHidden());
}

void TestCalculation::programChangesAndFocusRecalculate()
{
    MainForm->ActualXDim->setText(QStringLiteral("0.005"));
    QCOMPARE(textOf("VornikLabel"), QStringLiteral("0.0100"));

    // A field about to take the focus recalculates.
    MainForm->VornikLabel->setText(QStringLiteral("stale"));
    MainForm->ActualYDim->setFocus();
    QTRY_COMPARE(textOf("VornikLabel"), QStringLiteral("0.0100"));
}

void TestCalculation::commaSeparator()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    type({"0,014"}); // the evaluator reads a point only: this tolerance is unreadable, so 0
    type({"", "", "", "", "", "", "", "", "", "0.03125"});
    QLocale::setDefault(QLocale::c());
    QCOMPARE(textOf("VornikLabel"), QStringLiteral("0,0625"));
    QCOMPARE(textOf("MidXLabel"), QStringLiteral("(0,0000)"));
    QCOMPARE(lookOf("VornikLabel"), Alarm);
}

QTEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
