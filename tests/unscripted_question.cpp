// Not a test of the suite: test_platform runs it to see that a question nobody scripted fails the test that
// asked it, and only that one.
#include "platform/testing/scripted_services.h"

#include <QTest>

using namespace platform;

class UnscriptedQuestion : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuestion()
    {
        testing::ScriptedMessageBoxes messages;
        messages.answer({MessageAnswer::Yes});
        QVERIFY(messages.askYes(u"ページを削除しますか？"_qs, u"削除"_qs));
    }

    void unscriptedQuestion()
    {
        testing::ScriptedMessageBoxes messages;
        QVERIFY(!messages.askYes(u"ページを削除しますか？"_qs, u"削除"_qs));
    }
};

QTEST_GUILESS_MAIN(UnscriptedQuestion)
#include "unscripted_question.moc"
