/*
 * Builds a fixed list of field inputs, each tagged with how it should be entered, and hands out
 * one shared copy. The list mixes texts that read as dates with ones that do not, and adds
 * characters and line breaks that fields may handle differently.
 */
#include "TextCorpus.h"

namespace daybrook::exercise {

namespace {

QString longText() {
    QString text;
    // 49 UTF-16 units, so the loop stops after 82 pieces at 4018 and the cut drops the last 18,
    // ending mid-sentence.
    const QString piece = QStringLiteral("Meeting on Friday 6/20, then 来週の木曜 or 7/3 (Thu). ");
    while (text.size() < 4000) {
        text += piece;
    }
    return text.left(4000);
}

std::vector<CorpusText> makeCorpus() {
    using Entry = CorpusText::Entry;
    return {
        {"English date", QStringLiteral("June 20"), Entry::typed},
        {"numeric date", QStringLiteral("12/3"), Entry::typed},
        {"next weekday", QStringLiteral("next Thursday"), Entry::typed},
        {"offset", QStringLiteral("+1m-2d"), Entry::typed},
        {"days ago", QStringLiteral("3 days ago"), Entry::typed},
        {"far year", QStringLiteral("12/31/2199"), Entry::typed},
        {"before the grid", QStringLiteral("1/1/1899"), Entry::typed},
        {"digits", QStringLiteral("00"), Entry::typed},
        {"words", QStringLiteral("Lunch with Sam"), Entry::typed},
        {"Japanese weekday", QStringLiteral("来週の木曜"), Entry::composed},
        {"Japanese offset", QStringLiteral("3日後"), Entry::composed},
        {"Japanese date", QStringLiteral("2025年6月20日(金)"), Entry::composed},
        {"Japanese era", QStringLiteral("令和7年12月3日"), Entry::composed},
        {"emoji", QStringLiteral("🎉 Party 👨‍👩‍👧 🇯🇵"), Entry::composed},
        {"right to left", QStringLiteral("\u202Eabc\u202C موعد"), Entry::composed},
        {"control characters", QStringLiteral("a\u0001b\u0007c\u001Bd\u0000e\u200Bf"),
         Entry::composed},
        {"pasted message",
         QStringLiteral("Hi all,\r\nCan we meet on Thursday, June 19 or Fri 6/27?\n"
                        "Not Monday 6/24 (that is a Tuesday).\n"
                        "6月30日(月)でも大丈夫です。\r\n-- Sam"),
         Entry::pasted},
        {"4,000 characters", longText(), Entry::pasted},
        {"lone line breaks", QStringLiteral("\n\n\r\n\t\t"), Entry::pasted},
    };
}

}  // namespace

const std::vector<CorpusText>& textCorpus() {
    // Built on the first call and kept until exit, so references to its entries stay valid.
    static const std::vector<CorpusText> corpus = makeCorpus();
    return corpus;
}

}  // namespace daybrook::exercise
