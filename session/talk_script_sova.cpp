// Side sova's story: Kisora, an idol on her first bomb-show tour, meets
// Nyoru, a rival who would rather play pranks than lose.
#include "session/talk_script.h"

namespace {

// kProducer and kSound share black text.
constexpr TalkColour kKisora{255, 128, 255};
constexpr TalkColour kNyoru{255, 0, 128};
constexpr TalkColour kProducer{0, 0, 0};
constexpr TalkColour kSound{0, 0, 0};

constexpr char kKisora1[] = "cg/sova/talk/kisora1.png";
constexpr char kKisora2[] = "cg/sova/talk/kisora2.png";
constexpr char kKisora3[] = "cg/sova/talk/kisora3.png";
constexpr char kKisora4[] = "cg/sova/talk/kisora4.png";
constexpr char kNyoru1[] = "cg/sova/talk/nyoru1.png";
constexpr char kNyoru3[] = "cg/sova/talk/nyoru3.png";
constexpr char kNyoru4[] = "cg/sova/talk/nyoru4.png";
// Used only as the right-hand picture, facing Kisora on the left.
constexpr char kProducerPicture[] = "cg/sova/talk/p1.png";
constexpr char kNyoruStill[] = "cg/sova/hcg/nyoru1.png";

// Font sizes for Styled rows; the default is 24.
constexpr int kShout = 48;
constexpr int kBang = 72;

// The Styled row keeps size 24 but sets interval 10: TypeOn reveals its first dot on frame 11 and
// one more every 10 frames, so the five dots end near frame 61 unless a confirm after
// kRevealAfterMillis shows them all at once. The producer's continuation lines use sixteen
// full-width spaces to line up under his longer name.
constexpr TalkLine kOpening[] = {
    Line(1, kProducer, RightSpeaks(kKisora1, kProducerPicture),
         "プロデューサー「キソラ、今日から地方巡業だ。"),
    PageEnd(2, kProducer, RightSpeaks(kKisora1, kProducerPicture),
            "　　　　　　　　爆弾ライブで客席を沸かせてこい！」"),

    PageEnd(1, kKisora, LeftSpeaks(kKisora1, kProducerPicture),
            "キソラ「はーい！　キソラ、がんばりまーす！」"),

    Styled(PageEnd(1, kKisora, LeftOnly(kKisora1), "……………"), 24, 10),

    Line(1, kKisora, LeftOnly(kKisora3), "キソラ「……って、もういない！？"),
    Line(2, kKisora, LeftOnly(kKisora3), "　　　　しかたない、自分でおさらいしよ。"),
    PageEnd(3, kKisora, LeftOnly(kKisora3), "　　　　敵をまとめて倒すとコンボになる！」"),

    PageEnd(1, kKisora, LeftOnly(kKisora3), "キソラ「最初のステージは最大２３コンボ！」"),

    Line(1, kKisora, LeftOnly(kKisora1), "キソラ「それにコンティニューは何回でもＯＫ！"),
    PageEnd(2, kKisora, LeftOnly(kKisora1), "　　　　失敗しても、笑顔で再挑戦だよっ！」"),
};

// Two pages here: one of two rows, then two of three rows.
constexpr TalkLine kLaserTutorial[] = {
    Line(1, kKisora, LeftOnly(kKisora1), "キソラ「今日はレーザーの練習！　置いた"),
    PageEnd(2, kKisora, LeftOnly(kKisora1), "　　　　爆弾の前で長押し、満タンで離す！」"),

    Line(1, kKisora, LeftOnly(kKisora3), "キソラ「でもレーザーで敵は倒せないの。"),
    Line(2, kKisora, LeftOnly(kKisora3), "　　　　当たった爆弾を爆発させるだけ……"),
    PageEnd(3, kKisora, LeftOnly(kKisora3), "　　　　うう、地味かも。」"),

    Line(1, kKisora, LeftOnly(kKisora1), "キソラ「あ、置き間違えた爆弾を消せる！"),
    Line(2, kKisora, LeftOnly(kKisora1), "　　　　遠くの爆弾も、敵が近づいた瞬間に"),
    PageEnd(3, kKisora, LeftOnly(kKisora1), "　　　　ドカンってできる！　便利かも！」"),
};

// The opening shout is size 48 at one character a frame, with RightOnly leaving the left side
// empty. Nyoru's face changes from kNyoru4 to kNyoru1 inside one page; each row loads its pictures
// afresh, while the slots keep the earlier row's text.
constexpr TalkLine kBoss[] = {
    Styled(PageEnd(1, kNyoru, RightOnly(kNyoru4), "ニョル「待ったー！」"), kShout, 1),

    Line(1, kKisora, LeftSpeaks(kKisora2, kNyoru4), "キソラ「ニョルちゃん！？"),
    PageEnd(2, kKisora, LeftSpeaks(kKisora2, kNyoru4), "　　　　どうしてここに！？」"),

    Line(1, kNyoru, RightSpeaks(kKisora2, kNyoru3), "ニョル「ふっふっふ。この先のステージは"),
    Line(2, kNyoru, RightSpeaks(kKisora2, kNyoru3), "　　　　ニョルがいただくのだ！"),
    PageEnd(3, kNyoru, RightSpeaks(kKisora2, kNyoru3),
            "　　　　キソラの出番はここでおしまいっ！」"),

    Line(1, kKisora, LeftSpeaks(kKisora4, kNyoru3), "キソラ「そんなのダメだよ！　お客さんが"),
    Line(2, kKisora, LeftSpeaks(kKisora4, kNyoru3), "　　　　待ってるんだもん。ここは通して"),
    PageEnd(3, kKisora, LeftSpeaks(kKisora4, kNyoru3), "　　　　もらうからね！」"),

    Line(1, kNyoru, RightSpeaks(kKisora4, kNyoru4), "ニョル「ぐぬぬ……生意気な！"),
    Line(2, kNyoru, RightSpeaks(kKisora4, kNyoru1), "　　　　……でもいいよ、勝負してあげる。"),
    PageEnd(3, kNyoru, RightSpeaks(kKisora4, kNyoru1), "　　　　負けたらニョルの前座だからね！」"),

    PageEnd(1, kKisora, LeftSpeaks(kKisora3, kNyoru1), "キソラ「前座！？　うう、負けられない！」"),

    Line(1, kNyoru, RightSpeaks(kKisora3, kNyoru1), "ニョル「ニョルの爆弾はちょっぴり"),
    PageEnd(2, kNyoru, RightSpeaks(kKisora3, kNyoru1),
            "　　　　いたずら好きだから気をつけてね！」"),

    Line(1, kKisora, LeftSpeaks(kKisora1, kNyoru1), "キソラ「わたしの爆弾だって負けないよ！"),
    PageEnd(2, kKisora, LeftSpeaks(kKisora1, kNyoru1), "　　　　最高のステージにしてみせる！」"),

    Line(1, kNyoru, RightSpeaks(kKisora1, kNyoru3), "ニョル「言ったね？　それじゃあ……"),
    PageEnd(2, kNyoru, RightSpeaks(kKisora1, kNyoru3), "　　　　ライブ対決、スタートだよ！」"),

    PageEnd(1, kKisora, LeftSpeaks(kKisora2, kNyoru3), "キソラ「よーし、いっくよー！」"),
};

// kNoPictures with kBang draws only the window and a size-72 sound over the still playfield. Each
// slot keeps its own fontSize, so a page could mix sizes. After PicturePage, rows show kNyoruStill
// on the left under the window, and the scene ends on the demo notice.
constexpr TalkLine kFinale[] = {
    Styled(PageEnd(1, kSound, kNoPictures, "ドッカーン！"), kBang, 2),

    Styled(PageEnd(1, kNyoru, RightSpeaks(kKisora1, kNyoru4), "ニョル「参ったー！」"), kShout, 2),

    Line(1, kKisora, LeftSpeaks(kKisora2, kNyoru4), "キソラ「やったー！　勝っちゃった！"),
    PageEnd(2, kKisora, LeftSpeaks(kKisora2, kNyoru4), "　　　　ニョルちゃん、大丈夫？」"),

    Line(1, kNyoru, RightSpeaks(kKisora2, kNyoru1), "ニョル「……ふん。今日のところは、"),
    PageEnd(2, kNyoru, RightSpeaks(kKisora2, kNyoru1),
            "　　　　キソラの勝ちにしておいてあげる。」"),

    Styled(PageEnd(1, kProducer, RightSpeaks(kKisora1, kProducerPicture),
                   "プロデューサー「最高だ！」"),
           kShout, 2),
    PageEnd(1, kKisora, LeftSpeaks(kKisora3, kProducerPicture),
            "キソラ「プロデューサーさん、見てたの！？」"),
    PageEnd(1, kProducer, RightSpeaks(kKisora3, kProducerPicture),
            "プロデューサー「次は二人一緒に歌ってくれ！」"),

    PicturePage(kNyoruStill, 2),

    Line(1, kNyoru, LeftOnly(kNyoruStill), "ニョル「……というわけで、なぜか"),
    Line(2, kNyoru, LeftOnly(kNyoruStill), "　　　　ニョルがキソラと並んで歌うことに"),
    PageEnd(3, kNyoru, LeftOnly(kNyoruStill), "　　　　なったんだけど！？」"),

    PageEnd(1, kKisora, LeftOnly(kNyoruStill), "キソラ「えへへ、よろしくね、ニョルちゃん！」"),

    Line(1, kNyoru, LeftOnly(kNyoruStill), "ニョル「べ、別にうれしくなんかないもん！"),
    PageEnd(2, kNyoru, LeftOnly(kNyoruStill), "　　　　……ちょっとだけだからね！」"),

    Line(1, kKisora, LeftOnly(kNyoruStill), "キソラ「ニョルちゃんの衣装、"),
    PageEnd(2, kKisora, LeftOnly(kNyoruStill), "　　　　すっごくかわいい！」"),

    PageEnd(1, kNyoru, LeftOnly(kNyoruStill), "ニョル「当然でしょ！　ニョルだもん！」"),
    PageEnd(1, kProducer, LeftOnly(kNyoruStill), "プロデューサー「二人とも、そろそろ本番だぞ！」"),
    PageEnd(1, kKisora, LeftOnly(kNyoruStill), "キソラ「はーい！」"),

    Line(1, kNyoru, LeftOnly(kNyoruStill), "ニョル「キソラ、爆弾の演出はニョルに"),
    PageEnd(2, kNyoru, LeftOnly(kNyoruStill), "　　　　まかせて。いたずらは少しだけ。」"),

    Line(1, kKisora, LeftOnly(kNyoruStill), "キソラ「もう、ニョルちゃんったら！"),
    PageEnd(2, kKisora, LeftOnly(kNyoruStill), "　　　　最高のライブにしようね！」"),

    Line(1, kNyoru, LeftOnly(kNyoruStill), "ニョル「もちろん！　さあ、いくよ！"),
    PageEnd(2, kNyoru, LeftOnly(kNyoruStill), "　　　　せーのっ……！」"),

    PicturePage(kDemoNoticePath, 1),
};

}  // namespace

// Same field order as TalkScenes; RunFinalTalkScene takes finale from here when side is 1.
extern const TalkScenes sovaScenes{kOpening, kLaserTutorial, kBoss, kFinale};
