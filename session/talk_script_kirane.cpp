// Side kirane's story: Tomeri sets out to win the bomb festival's crown from
// its proud keeper, Wasune.
#include "session/talk_script.h"

namespace {

// Each speaker's colour tints that speaker's text in its slot; the sound line uses black.
constexpr TalkColour kTomeri{255, 0, 0};
constexpr TalkColour kWasune{255, 255, 255};
constexpr TalkColour kSound{0, 0, 0};

// Pictures repeat across many rows; PrefetchStageTalkPictures compares paths by content, so each
// file is requested once per scene even if another constant held the same text.
constexpr char kTomeri1[] = "cg/kirane/talk/tomeri1.png";
constexpr char kTomeri2[] = "cg/kirane/talk/tomeri2.png";
constexpr char kTomeri3[] = "cg/kirane/talk/tomeri3.png";
constexpr char kWasune1[] = "cg/kirane/talk/wasune1.png";
constexpr char kWasune2[] = "cg/kirane/talk/wasune2.png";
constexpr char kWasune3[] = "cg/kirane/talk/wasune3.png";
// The still shown in the finale with LeftOnly, drawn at x 0 like any left picture.
constexpr char kWasuneStill[] = "cg/kirane/hcg/wasune1.png";

// A page is rows numbered 1 to n ending in PageEnd: DrawSlots draws slots 1 up to the current
// row's number, so earlier lines stay on screen while the next one types, and the PageEnd waits
// with the marker, then empties all slots. The leading full-width spaces indent continuation lines
// under the speaker's name. Text is UTF-8 at up to three bytes per character here; ShowPrefix
// stops at whole characters below kTalkSlotBytes, so a longer row would be cut off.
constexpr TalkLine kOpening[] = {
    Line(1, kTomeri, LeftOnly(kTomeri2), "トメリ「よーし、今日から修行の旅だっ！"),
    Line(2, kTomeri, LeftOnly(kTomeri2), "　　　　目指すは爆弾祭りの優勝の冠！"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri2), "　　　　ワスネさんに勝ってみせるんだ！」"),

    Line(1, kTomeri, LeftOnly(kTomeri1), "トメリ「敵をまとめて吹き飛ばすと、"),
    Line(2, kTomeri, LeftOnly(kTomeri1), "　　　　コンボがつながって点が増える。"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri1), "　　　　次の敵は二秒以内に倒すのがコツ！」"),

    Line(1, kTomeri, LeftOnly(kTomeri1), "トメリ「この最初のステージなら、"),
    Line(2, kTomeri, LeftOnly(kTomeri1), "　　　　最大で２３コンボまでいけるはず！"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri1), "　　　　全部まとめて、どっかーんだよ！」"),
};

// Stage 1's scene: three three-row pages, all with the default pace of 2 frames per character and
// size 24.
constexpr TalkLine kLaserTutorial[] = {
    Line(1, kTomeri, LeftOnly(kTomeri1), "トメリ「ここで新技、レーザーの出番！"),
    Line(2, kTomeri, LeftOnly(kTomeri1), "　　　　置いた爆弾の前に立ってボタンを"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri1), "　　　　長押し、ゲージが満タンで離す！」"),

    Line(1, kTomeri, LeftOnly(kTomeri3), "トメリ「レーザーは爆弾を爆発させるけど、"),
    Line(2, kTomeri, LeftOnly(kTomeri3), "　　　　敵を直接は倒せないんだって。"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri3), "　　　　……ちょっと残念。」"),

    Line(1, kTomeri, LeftOnly(kTomeri1), "トメリ「でも置き間違えた爆弾をレーザーに"),
    Line(2, kTomeri, LeftOnly(kTomeri1), "　　　　変えて片付けたり、遠くの爆弾を"),
    PageEnd(3, kTomeri, LeftOnly(kTomeri1), "　　　　敵が来た瞬間に爆発させたりできる！」"),
};

// One-row pages show a single slot. RightSpeaks lights Wasune on the right and dims Tomeri on the
// left, LeftSpeaks the reverse; each row loads its own pictures, so a face can change between rows
// of a page.
constexpr TalkLine kBoss[] = {
    PageEnd(1, kWasune, RightSpeaks(kTomeri1, kWasune1), "ワスネ「よく来たわね、トメリ。」"),

    Line(1, kTomeri, LeftSpeaks(kTomeri2, kWasune1), "トメリ「ワスネさん！　今日こそ勝つよ！"),
    PageEnd(2, kTomeri, LeftSpeaks(kTomeri2, kWasune1), "　　　　その冠、わたしがもらうからね！」"),

    PageEnd(1, kWasune, RightSpeaks(kTomeri1, kWasune2), "ワスネ「ふふ、威勢だけは一人前ね。」"),

    Line(1, kTomeri, LeftSpeaks(kTomeri3, kWasune2), "トメリ「威勢だけじゃないもん！"),
    PageEnd(2, kTomeri, LeftSpeaks(kTomeri3, kWasune2), "　　　　爆弾で道を開いてきたんだから！」"),

    PageEnd(1, kWasune, RightSpeaks(kTomeri3, kWasune3),
            "ワスネ「その道も、ここで行き止まりよ。」"),

    Line(1, kWasune, RightSpeaks(kTomeri1, kWasune3), "ワスネ「わたくしの爆弾は美しく正確、"),
    Line(2, kWasune, RightSpeaks(kTomeri1, kWasune3), "　　　　そして誰よりも華やかに咲くの。"),
    PageEnd(3, kWasune, RightSpeaks(kTomeri1, kWasune3),
            "　　　　あなたに受け止められるかしら？」"),

    Line(1, kTomeri, LeftSpeaks(kTomeri2, kWasune1), "トメリ「受け止めるより吹き飛ばす方が"),
    PageEnd(2, kTomeri, LeftSpeaks(kTomeri2, kWasune1), "　　　　得意だよ！」"),

    PageEnd(1, kWasune, RightSpeaks(kTomeri2, kWasune2), "ワスネ「いいわ。かかってらっしゃい。」"),

    PageEnd(1, kTomeri, LeftSpeaks(kTomeri2, kWasune2), "トメリ「どっかーんと、いっくよー！」"),
};

// PicturePage has empty text, so CharacterCount is 0: with interval 1 TypeOn checks 0 >= 1 and
// fails on the first frame, marks the line done on the second, then waits for the confirm with the
// marker. The Paused row waits without a marker and keeps its slot, so the PageEnd after it
// appears below in slot 2. The scene ends on the demo notice picture.
constexpr TalkLine kFinale[] = {
    PageEnd(1, kWasune, RightSpeaks(kTomeri1, kWasune3), "ワスネ「……参ったわ。あなたの勝ちよ。」"),
    PageEnd(1, kTomeri, LeftSpeaks(kTomeri2, kWasune3), "トメリ「やったー！　冠ゲットだー！」"),
    PageEnd(1, kWasune, RightSpeaks(kTomeri2, kWasune1),
            "ワスネ「約束通り、冠はあなたのものよ。」"),

    Line(1, kTomeri, LeftSpeaks(kTomeri3, kWasune1), "トメリ「……あれ？　この冠、なんだか"),
    PageEnd(2, kTomeri, LeftSpeaks(kTomeri3, kWasune1), "　　　　導火線みたいなのが付いてるよ？」"),

    Line(1, kWasune, RightSpeaks(kTomeri3, kWasune2), "ワスネ「ええ。爆弾祭りの冠ですもの。"),
    PageEnd(2, kWasune, RightSpeaks(kTomeri3, kWasune2),
            "　　　　最後に盛大に咲くのが伝統なの。」"),

    Line(1, kTomeri, LeftSpeaks(kTomeri3, kWasune2), "トメリ「えっ、咲くって、まさか……"),
    PageEnd(2, kTomeri, LeftSpeaks(kTomeri3, kWasune2), "　　　　もう火、ついてない！？」"),

    Line(1, kWasune, RightSpeaks(kTomeri3, kWasune1), "ワスネ「ふふ。おめでとう、トメリ。"),
    PageEnd(2, kWasune, RightSpeaks(kTomeri3, kWasune1), "　　　　とっても似合っているわよ。」"),

    PageEnd(1, kSound, LeftOnly(kWasuneStill), "ぽぽぽぽーん！"),
    PicturePage(kWasuneStill, 1),

    Paused(Line(1, kWasune, LeftOnly(kWasuneStill), "ワスネ「……あら。きれいに咲いたわね。」")),
    PageEnd(2, kTomeri, LeftOnly(kWasuneStill), "トメリ「うん！　二人で見る花火、最高だね！」"),

    PageEnd(1, kWasune, LeftOnly(kWasuneStill), "ワスネ「……来年も、勝負してあげるわ。」"),

    PicturePage(kDemoNoticePath, 1),
};

}  // namespace

// The initialiser's order must match TalkScenes: opening, laserTutorial, boss, finale.
extern const TalkScenes kiraneScenes{kOpening, kLaserTutorial, kBoss, kFinale};
