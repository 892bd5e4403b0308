#!/usr/bin/env python3
"""Writes RivalNames.inc and Rivals.inc next to this script.

The rows of the first stops are fixed by design; the rest follow from the rules below, with a
fixed-seed generator for the skills, so running the script again gives the same files.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
STOPS_PER_LAP = 48
PER_STOP = 6
PER_LAP = STOPS_PER_LAP * PER_STOP

FAMILY = """
佐藤 鈴木 高橋 田中 伊藤 渡辺 山本 中村 小林 加藤 吉田 山田 佐々木 山口 松本 井上
木村 林 斎藤 清水 山崎 森 池田 橋本 阿部 石川 山下 中島 石井 小川 前田 岡田
長谷川 藤田 後藤 近藤 村上 遠藤 青木 坂本 福田 太田 西村 藤井 金子 岡本 藤原 中野
三浦 原田 中川 松田 竹内 小野 田村 中山 和田 石田 森田 上田 原 柴田 酒井 工藤
横山 宮崎 宮本 内田 高木 安藤 島田 谷口 大野 高田 丸山 今井 河野 藤本 村田 武田
上野 杉山 増田 小山 大塚 平野 菅原 久保 松井 千葉 岩崎 桜井 木下 野口 松尾 菊地
""".split()

GIVEN = """
健太 美咲 翔太 さくら 大輔 陽菜 拓也 結衣 直樹 葵 亮介 凛 誠 楓 蓮 彩
悠斗 真由 陽翔 愛 颯太 舞 大和 優花 湊 七海 樹 千尋 隼人 綾香 駿 杏
航平 琴音 陸 遥 海斗 恵 翼 明日香 勇気 玲奈 拓海 沙織 一輝 麻衣 剛 由美
勝也 菜々子 豊 里奈 浩二 詩織 健一 瞳 雄大 友美 光 加奈 涼 春香 大地 美月
圭吾 莉子 智也 紗希 慎吾 未来 純一 彩花 秀人 ひかり 達也 あかり 和也 みゆき 洋平 ゆい
康介 まどか 俊介 小春 聡 桃子 修 若菜 竜也 千夏 亮太 夏美 悠真 純子 奏太 京子
""".split()

# Score and skill of the rows that the route opens with (rows 1 to 33).
FIXED = [
    (10000, 7), (20000, 4), (30000, 11), (40000, 8), (50000, 14), (60000, 1),
    (25000, 11), (35000, 7), (45000, 8), (60000, 4), (75000, 14), (90000, 8),
    (55000, 4), (70000, 7), (85000, 8), (100000, 14), (110000, 11), (120000, 1),
    (75000, 11), (90000, 14), (110000, 7), (130000, 4), (150000, 14), (170000, 8),
    (95000, 4), (115000, 7), (140000, 14), (160000, 11), (180000, 8), (200000, 1),
    (120000, 11), (140000, 7), (160000, 8),
]


def round_to(value, step=5000):
    return int((value + step / 2) // step * step)


def boss_scores():
    """The boss target of each of the 96 stops: steady steps that grow every ten stops."""
    bosses = [FIXED[6 * s + 5][0] for s in range(5)]
    for stop in range(6, 2 * STOPS_PER_LAP + 1):
        bosses.append(bosses[-1] + 30000 + 5000 * ((stop - 6) // 10))
    return bosses


def scores():
    bosses = boss_scores()
    out = [score for score, _ in FIXED]
    for n in range(len(FIXED) + 1, 2 * PER_LAP + 1):
        stop, k = (n - 1) // PER_STOP + 1, (n - 1) % PER_STOP + 1
        boss = bosses[stop - 1]
        if stop == 6:
            # Continue the three fixed rows of this stop up to its boss.
            low, first_k = FIXED[32][0], 3
        else:
            low, first_k = round_to(boss * 0.5), 1
        out.append(round_to(low + (boss - low) * (k - first_k) / (PER_STOP - first_k)))
    return out


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return (self.state >> 8) % n


def skill(family, tier):
    return {"SCORE": tier, "BICTIME": 3 + tier, "JUMPUP": 7, "DONABE": 7 + tier,
            "DEKADAMA": 10 + tier, "LIGHT": 14}[family]


def skills():
    """Lap-1 skills; a lap-2 rival is its lap-1 twin and keeps its skill."""
    rng = Lcg(20140725)
    lap1 = [s for _, s in FIXED]
    for m in range(len(FIXED) + 1, PER_LAP + 1):
        stop, k = (m - 1) // PER_STOP + 1, (m - 1) % PER_STOP + 1
        tier = 1 if stop <= 16 else 2 if stop <= 32 else 3
        families = ["SCORE", "DONABE"] if k == PER_STOP else ["BICTIME", "JUMPUP", "DONABE", "DEKADAMA", "LIGHT"]
        while True:
            pick = skill(families[rng.below(len(families))], tier)
            if pick != lap1[-1]:
                break
        lap1.append(pick)
    return lap1 + lap1


def names():
    assert len(FAMILY) == 96 and len(set(FAMILY)) == 96, len(FAMILY)
    assert len(GIVEN) == 96 and len(set(GIVEN)) == 96, len(GIVEN)
    out = [FAMILY[i % 96] + GIVEN[(37 * i + i // 96) % 96] for i in range(PER_LAP)]
    assert len(set(out)) == PER_LAP
    assert all(len(name.encode()) <= 24 for name in out)
    return out


def main():
    header = "// Written by make_rivals.py; run it again instead of editing by hand.\n"
    rival_names = names()
    with open(HERE / "RivalNames.inc", "w", encoding="utf-8") as f:
        f.write(header + "// One name per rival of a lap, in race order; a lap-2 rival is its lap-1 twin.\n")
        for stop in range(STOPS_PER_LAP):
            row = rival_names[stop * PER_STOP:(stop + 1) * PER_STOP]
            f.write(" ".join(f'"{name}",' for name in row) + "\n")
    rows = list(zip(scores(), skills()))
    for stop in range(2 * STOPS_PER_LAP):
        block = [score for score, _ in rows[stop * PER_STOP:(stop + 1) * PER_STOP]]
        assert block == sorted(block) and len(set(block)) == PER_STOP, (stop + 1, block)
    with open(HERE / "Rivals.inc", "w", encoding="utf-8") as f:
        f.write(header + "// {score, skill} of rivals 1 to 576, six to a stop.\n")
        for stop in range(2 * STOPS_PER_LAP):
            row = rows[stop * PER_STOP:(stop + 1) * PER_STOP]
            f.write(" ".join(f"{{{score}, {sk}}}," for score, sk in row) + "\n")


if __name__ == "__main__":
    main()
