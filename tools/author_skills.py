#!/usr/bin/env python3
"""Authors the skill templates of every fighter.

For each fighter asset in resources/CharacterInfo it writes, from the fighter's own clips:
  - SkillNormal/<asset>_Bullet: the normal move (the template its normalMoveData spawns);
  - SkillNormal/<asset>_ComboShot: the projectile its combo fire spawns;
  - SkillUlti/<asset>_Ulti and, where the asset names one, SkillUlti/<asset>_UltiVsBoss;
  - SkillNormal/Boss_<name>_Extra_1..3 for the bosses' extra moves;
  - the helper templates these spawn (shards, blasts, ultimate shots);
and adds every path to the prefab catalogue (resources-src/CatalogPrefabs.csv and
resources/Catalog/Prefabs.json).

Each fighter gets a move style picked from its place in the roster and tuned by its clip lengths,
so no two fighters share the same numbers. Run from the repository root:
    python3 tools/author_skills.py
"""
import csv
import glob
import json
import os
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "resources")
SRC = os.path.join(ROOT, "resources-src")

# Enumerations, stored as integers.
NONE_T, COMBAT, SPAWN, COMBAT_SPAWN, MOVE_TO, PULL, FLY = -1, 0, 1, 2, 3, 4, 5
HORIZONTAL, VERTICAL, FREE, DIAGONAL = 0, 1, 2, 3
HIT_NONE, ONE_HIT, MULTI_HIT = 0, 1, 2
TARGET, SWEPT = 0, 1
NORMAL_MOVE, ULTI_SMALL, ULTI_BIG = 10, 50, 100
SPARK_ID, IMPACT_ID = 1, 3  # pooled effects every fighter caches


def r(x, step=0.01):
    return round(round(x / step) * step, 4)


def v2(x, y):
    return {"x": r(x), "y": r(y)}


def v3(x, y, z=0.0):
    return {"x": r(x), "y": r(y), "z": r(z)}


def box(sx, sy, ox=0.0, oy=0.0, enabled=True):
    c = {"type": "BoxCollider2D", "size": v2(sx, sy), "offset": v2(ox, oy)}
    if not enabled:
        c["enabled"] = False
    return c


def particles(name, duration, loop=False, lifetime=0.2, size=1.0):
    return {"name": name, "components": [{"type": "ParticleSystem", "duration": duration, "loop": loop,
                                          "startLifetime": lifetime, "startSize": v3(size, size, size)}]}


def template(cls, name, fields, components=None, children=None, tag=None):
    t = {"class": cls, "name": name}
    if tag:
        t["tag"] = tag
    t["components"] = components or []
    if children:
        t["children"] = children
    t["fields"] = fields
    return t


def force(x, y=0.0, end=0.2, friction=30.0):
    return {"mode": 0, "force": v2(x, y), "beginTime": 0, "endTime": end, "friction": friction}


class Fighter:
    def __init__(self, asset, info, clips):
        self.asset = asset
        self.info = info
        self.clips = clips  # name -> (length, loop)
        self.seed = zlib.crc32(asset.encode())

    def clip(self, suffix, fallback=None):
        name = self.asset + "_" + suffix
        if name in self.clips:
            return name
        if fallback:
            return self.clip(fallback)
        raise SystemExit("%s has no clip %s" % (self.asset, name))

    def length(self, name):
        return self.clips[name][0]

    def jitter(self, lo, hi, salt):
        """A value in [lo, hi] fixed by the fighter and the salt."""
        h = zlib.crc32(("%s/%s" % (self.asset, salt)).encode())
        return lo + (hi - lo) * (h % 1000) / 999.0

    def strikes(self):
        return sorted(n for n in self.clips if n.startswith(self.asset + "_Atk_"))


# ---- normal moves --------------------------------------------------------------------------------

def small_hit(sx, sy):
    """The hit box of a small projectile: other small projectiles cancel against its tag, while the
    projectile itself (untagged) still hits fighters."""
    return {"name": "Hit", "tag": "SMALL_SKILL", "components": [box(sx, sy)]}


def bolt(f, name):
    return template("NormalBullet", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": ONE_HIT, "hitCollider": "Hit",
        "moveSpeed": r(f.jitter(8, 13, "speed"), 0.5)}, [],
        [small_hit(r(f.jitter(0.5, 0.8, "w")), 0.45), particles("Trail", 0.3, True)])


def stream(f, name):
    hits = 3 + f.seed % 2
    return template("NormalBullet", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": MULTI_HIT,
        "moveSpeed": r(f.jitter(2.5, 4, "speed"), 0.5), "maxHitNum": hits,
        "delayTimeHits": r(f.jitter(0.12, 0.2, "delay")), "durationCheckHit": r(f.jitter(1.6, 2.2, "dur")),
        "multipLastHitIndex": NORMAL_MOVE}, [box(1.4, 1.2)], [particles("Swirl", 2.0, True)])


def seeker(f, name, kind):
    return template("NormalBullet", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": kind, "bulletHitType": ONE_HIT, "hitCollider": "Hit",
        "moveSpeed": r(f.jitter(7, 10, "speed"), 0.5)}, [], [small_hit(0.5, 0.5), particles("Glow", 0.5, True)])


def beam(f, name):
    return template("LaserBullet", name, {
        "hitIndex": NORMAL_MOVE, "bulletHitType": MULTI_HIT, "moveSpeed": 0, "maxHitNum": 3 + f.seed % 3,
        "delayTimeHits": 0.15, "durationCheckHit": r(f.jitter(0.8, 1.1, "dur")),
        "LaserType": TARGET, "LaserParticle": ["Core", "Glow"], "offsetLaserEnd": v2(0.3, 0.0)},
        [box(1.0, r(f.jitter(0.3, 0.5, "h")))], [particles("Core", 1.2, True), particles("Glow", 1.2, True)])


def sweep(f, name):
    up = r(f.jitter(20, 35, "up"), 1)
    down = r(f.jitter(-30, -15, "down"), 1)
    return template("LaserBullet", name, {
        "hitIndex": NORMAL_MOVE, "bulletHitType": MULTI_HIT, "moveSpeed": 0, "maxHitNum": 2,
        "delayTimeHits": 0.2, "durationCheckHit": 1.5, "LaserType": SWEPT, "LaserParticle": ["Core"],
        "rightSweptAngle": {"angleStart": up, "angleEnd": down},
        "leftSweptAngle": {"angleStart": 180 - up, "angleEnd": 180 - down},
        "sweptDuration": r(f.jitter(0.6, 0.9, "sweep")), "nameObjEffect": "Rock",
        "SweptEffect": "Effects/GroundImpact"}, [box(1.0, 0.35)], [particles("Core", 1.0, True)])


def spinner(f, name):
    return template("NormalBulletWithAnimation", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": ONE_HIT, "moveSpeed": 0,
        "animator": "Model",
        "Anims": [{"namAnim": "Spin", "duration": 0.15, "moveSpeed": 2},
                  {"namAnim": "", "duration": 0.1, "moveSpeed": r(f.jitter(9, 12, "speed"), 0.5)}],
        "Parents": [{"nameObj": "Hand_R", "duration": 0.2, "bulletHitType": HIT_NONE, "isResetRotation": True},
                    {"nameObj": "", "duration": 0.05, "bulletHitType": ONE_HIT}], "hitCollider": "Hit"},
        [], [small_hit(0.6, 0.6), {"name": "Model", "components": [{"type": "Animator",
                                                                  "controller": "SkillModels/Spinner"}]}])


def hammer(f, name):
    return template("NormalBulletWithEndForce", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": ONE_HIT,
        "moveSpeed": r(f.jitter(6, 8, "speed"), 0.5), "forceVector": v2(-3, 7),
        "rotationValue": r(f.jitter(400, 720, "spin"), 10), "rigidBody": "",
        "onHitDisableObjects": ["Head"], "onHitEnableObjects": ["Shards"]},
        [box(0.8, 0.8), {"type": "Rigidbody2D", "gravityScale": 2}],
        [{"name": "Head"}, {"name": "Shards", "active": False}])


def boomerang(f, name):
    return template("NormalBulletWithEndForce", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": ONE_HIT,
        "moveSpeed": r(f.jitter(7, 9, "speed"), 0.5), "isBulletReturn": True, "offsetBulletReturn": 0.4,
        "animEnd": f.clip("Skill_2"), "forceVector": v2(-1.0, 0.0)}, [box(0.7, 0.3)], [particles("Arc", 2.0, True)])


def trap(f, name):
    return template("NormalBulletWithHitMissAction", name, {
        "hitIndex": NORMAL_MOVE, "bulletType": HORIZONTAL, "bulletHitType": ONE_HIT,
        "moveSpeed": r(f.jitter(6, 9, "speed"), 0.5), "missDistance": 1.0, "DelayDestroy": 3.0,
        "hitActionList": {"Actions": []}, "missActionList": {"Actions": []}}, [box(0.6, 0.6)])


def blast(f, name):
    return template("MultihitSkill", name, {
        "hitTime": [{"hitIndex": NORMAL_MOVE, "time": 0.0}, {"hitIndex": NORMAL_MOVE, "time": r(f.jitter(0.2, 0.35, "t2"))}],
        "AutoDestroyTime": 1.0}, [], [{"name": "Zone", "position": v3(0, 1), "components": [box(2.2, 2.4)]}])


def mortar(f, name, out):
    boom = name + "Blast"
    out["SkillNormal/" + boom] = blast(f, boom)
    return template("GroundBombSkill", name, {
        "moveSpeed": r(f.jitter(9, 13, "speed"), 0.5), "explosionTemplate": "SkillNormal/" + boom,
        "RotateToTarget": True}, [box(0.4, 0.4)], [particles("Fuse", 2.0, True)])


def quake(f, name):
    n = 3 + f.seed % 2
    return template("MultihitSkill", name, {
        "hitTime": [{"hitIndex": NORMAL_MOVE, "time": r(0.1 + i * f.jitter(0.18, 0.26, "gap"))} for i in range(n)],
        "AutoDestroyTime": 1.6}, [], [{"name": "Zone", "position": v3(3.5, 1), "components": [box(6.0, 2.5)]}])


def combo(f, name, out):
    shard = name + "Shard"
    out["SkillNormal/" + shard] = seeker(f, shard, HORIZONTAL)
    strike = f.strikes()[-1]
    return template("NormalSkillNew", name, {
        "boxCollider2D": "", "distanceNearby": r(f.jitter(1.25, 1.5, "near")),
        "normalBullets": ["SkillNormal/" + shard],
        "mListAnimInfo": [
            {"nameAnim": f.clip("Walk_F"), "moveSpeed": r(f.jitter(9, 12, "dash"), 0.5), "combatType": MOVE_TO,
             "normalizedTimeForceEndAnim": 3.0},
            {"nameAnim": strike, "combatType": COMBAT, "forceInfo": force(4.0),
             "boostSpeedAnimInfo": [{"beginNormalizedTime": 0.0, "endNormalizedTime": 0.3, "animSpeed": 1.5}],
             "listCombatValue": [{"beginTime": 0.1, "endTime": r(f.length(strike) * 0.7), "offsetBox": v2(0.9, 1.0),
                                  "sizeBox": v2(1.6, 1.8), "hitIndexName": NORMAL_MOVE}],
             "listEffectValue": [{"id": SPARK_ID, "duration": 0.15, "offset": v3(0, 1), "isSpawnInNPC": True}]},
            {"nameAnim": f.clip("Skill_2"), "combatType": SPAWN,
             "listProjectitleValue": [{"duration": 0.1, "indexBullet": 0, "offset": v3(0.6, 1.1)}]}]},
        [box(1.0, 1.0)])


NORMAL_STYLES = ["bolt", "stream", "seeker", "dive", "beam", "sweep", "spinner", "hammer", "boomerang",
                 "trap", "mortar", "quake", "combo"]


def normal_move(f, style, name, out):
    if style == "bolt":
        return bolt(f, name)
    if style == "stream":
        return stream(f, name)
    if style == "seeker":
        return seeker(f, name, FREE)
    if style == "dive":
        return seeker(f, name, DIAGONAL)
    if style == "beam":
        return beam(f, name)
    if style == "sweep":
        return sweep(f, name)
    if style == "spinner":
        return spinner(f, name)
    if style == "hammer":
        return hammer(f, name)
    if style == "boomerang":
        return boomerang(f, name)
    if style == "trap":
        return trap(f, name)
    if style == "mortar":
        return mortar(f, name, out)
    if style == "quake":
        return quake(f, name)
    return combo(f, name, out)


# ---- ultimates ------------------------------------------------------------------------------------

def ulti_shot(f, name, hit_type=ONE_HIT, cls="UltimateSkillBulletNew", extra=None, children=None):
    fields = {"collider2D": "", "bulletHitType": hit_type, "bulletObj": "Look", "bulletEventObj": "EventLook"}
    if hit_type == MULTI_HIT:
        fields.update({"timeToHit": 0.1, "durationToEndHit": r(f.jitter(0.6, 1.0, "end"))})
    fields.update(extra or {})
    kids = [{"name": "Look"}, {"name": "EventLook", "active": False}] + (children or [])
    return template(cls, name, fields, [box(0.8, 0.8)], kids)


def shot_value(duration, speed, offset, kind=HORIZONTAL, hit_event=False, last=ULTI_SMALL, size=(0.8, 0.8),
               effects=None, hide=2.5, index=ULTI_SMALL):
    """`duration` is the spawn time on the step's projectile clock, which runs on across the step."""
    v = {"duration": r(duration), "moveSpeed": speed, "indexBullet": 0, "offset": offset, "bulletType": kind,
         "isHitEvent": hit_event, "hitIndexName": index, "hitIndexNameAtLast": last,
         "size": v2(*size), "durationHide": hide}
    if effects:
        v["effectValues"] = effects
        v["isSpawnEffectWhenFirstHit"] = True
    return v


def box_value(begin, end, ox, sx, index=ULTI_SMALL, event=False):
    return {"beginTime": r(begin), "endTime": r(end), "offsetBox": v2(ox, 1.0), "sizeBox": v2(sx, 2.0),
            "hitIndexName": index, "isHitEvent": event}


def barrage(f, name, out):
    shot = name + "Shot"
    out["SkillUlti/" + shot] = ulti_shot(f, shot)
    ult = f.clip("Ulti")
    n = 3 + f.seed % 3
    gap = r(f.length(ult) * 0.6 / n)
    shots = [shot_value(0.2 + i * gap, r(f.jitter(10, 14, "speed"), 0.5), v3(0.8, 1.1 + 0.15 * (i % 2)),
                        index=ULTI_BIG if i == n - 1 else ULTI_SMALL) for i in range(n)]
    return template("UltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": ["SkillUlti/" + shot],
        "mListAnimInfo": [{"nameAnim": ult, "combatType": SPAWN, "listProjectitleValue": shots,
                           "delayAfterFinishAnimation": 0.6}]}, [box(1, 1)])


def rush(f, name, out):
    strikes = f.strikes()
    first, last = strikes[0], strikes[-1]
    return template("UltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": [],
        "mListAnimInfo": [
            {"nameAnim": f.clip("Walk_F"), "moveSpeed": r(f.jitter(10, 14, "dash"), 0.5), "combatType": MOVE_TO,
             "normalizedTimeForceEndAnim": 4.0},
            {"nameAnim": first, "combatType": COMBAT, "listCombatValue": [box_value(0.05, f.length(first), 0.8, 1.8)]},
            {"nameAnim": last, "combatType": COMBAT, "forceInfo": force(3.0),
             "listCombatValue": [box_value(0.05, f.length(last) * 0.8, 0.9, 2.0, ULTI_BIG)],
             "listEffectValue": [{"id": IMPACT_ID, "duration": 0.2, "offset": v3(0, 0), "isSpawnInNPC": True}],
             "delayAfterFinishAnimation": 0.3}]}, [box(1, 1)])


def flight(f, name, out):
    ult = f.clip("Ulti")
    strike = f.strikes()[-1]
    return template("FlyUltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": [], "delayStartFly": r(f.jitter(0.1, 0.3, "delay")),
        "totalTimeFly": r(f.jitter(0.5, 0.8, "fly")), "offsetFlyToEnemy": 1.0,
        "mListAnimInfo": [
            {"nameAnim": ult, "combatType": FLY,
             "boostSpeedAnimInfo": [{"beginNormalizedTime": 0.1, "endNormalizedTime": 0.4, "animSpeed": 1.4}],
             "listCombatValue": [box_value(0.3, f.length(ult) * 0.8, 0.8, 2.0)]},
            {"nameAnim": strike, "combatType": COMBAT,
             "listCombatValue": [box_value(0.05, f.length(strike), 0.9, 2.2, ULTI_BIG)]}]}, [box(1, 1)])


def pull(f, name, out):
    ult = f.clip("Ulti")
    strike = f.strikes()[-1]
    return template("ThanosUltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": [], "enemyPullAnim": "Beaten_01",
        "delayStartPulling": r(f.jitter(0.1, 0.25, "delay")), "maxPullTime": r(f.jitter(0.5, 0.8, "pull")),
        "pullEffect": "Effects/HitBroken", "pullEffectParentName": "Hips",
        "mListAnimInfo": [
            {"nameAnim": ult, "combatType": PULL, "normalizedTimeForceEndAnim": 2.0},
            {"nameAnim": strike, "combatType": COMBAT,
             "listCombatValue": [box_value(0.05, 0.3, 0.8, 2.0), box_value(0.3, f.length(strike), 0.8, 2.0, ULTI_BIG)],
             "delayAfterFinishAnimation": 0.2}]}, [box(1, 1)])


def ray(f, name, out, swept=False):
    shot = name + ("Sweep" if swept else "Ray")
    extra = {"LaserParticle": ["Core"], "isResetScale": True}
    if swept:
        up, down = r(f.jitter(15, 30, "up"), 1), r(f.jitter(-25, -10, "down"), 1)
        extra.update({"LaserType": SWEPT, "rightSweptAngle": {"angleStart": up, "angleEnd": down},
                      "leftSweptAngle": {"angleStart": 180 - up, "angleEnd": 180 - down},
                      "sweptDuration": r(f.jitter(0.8, 1.1, "sweep"))})
    else:
        extra.update({"LaserType": TARGET, "offsetLaserEnd": v2(0.2, 0.0)})
    out["SkillUlti/" + shot] = ulti_shot(f, shot, MULTI_HIT, "UltimateLaserBulletNew", extra,
                                         [particles("Core", 1.5, True)])
    ult = f.clip("Ulti")
    value = shot_value(0.3, 0, v3(0.6, 1.2), last=ULTI_BIG, size=(1.0, 0.5), hide=2.0)
    return template("UltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": ["SkillUlti/" + shot],
        "mListAnimInfo": [{"nameAnim": ult, "combatType": SPAWN, "listProjectitleValue": [value],
                           "delayAfterFinishAnimation": 1.4}]}, [box(1, 1)])


def spirits(f, name, out):
    shot = name + "Spirit"
    out["SkillUlti/" + shot] = ulti_shot(f, shot, ONE_HIT, "UltimateSkillBulletWithAnim", {
        "animator": "Model", "HideSkillEndState": True,
        "Anims": [{"namAnim": "Spin", "duration": 0.2, "moveSpeed": 0},
                  {"namAnim": "Open", "duration": 0.2, "moveSpeed": r(f.jitter(8, 11, "speed"), 0.5)}],
        "Parents": [{"nameObj": "Head", "duration": 0.3, "bulletHitType": HIT_NONE, "isResetRotation": True},
                    {"nameObj": "", "duration": 0.05, "bulletHitType": ONE_HIT}]},
        [{"name": "Model", "components": [{"type": "Animator", "controller": "SkillModels/Spinner"}]}])
    ult = f.clip("Ulti")
    effects = [{"id": SPARK_ID, "duration": 0.0, "offset": v3(0, 1), "isSpawnInNPC": True},
               {"id": IMPACT_ID, "duration": 0.2, "offset": v3(0, 0), "isSpawnInNPC": True}]
    # The model's speeds take over once the spirits leave the head.
    values = [shot_value(0.1, 1, v3(0, 2.2), FREE, hide=3.0),
              shot_value(0.25, 1, v3(-0.4, 2.0), FREE, hit_event=True, index=ULTI_BIG, effects=effects, hide=3.0)]
    return template("UltimateSkillNew", name, {
        "boxCollider2D": "", "bullets": ["SkillUlti/" + shot],
        "mListAnimInfo": [{"nameAnim": ult, "combatType": SPAWN, "listProjectitleValue": values,
                           "delayAfterFinishAnimation": 1.2}]}, [box(1, 1)])


ULTI_STYLES = ["barrage", "rush", "flight", "pull", "ray", "spirits", "sweepray"]


def ultimate(f, style, name, out):
    if style == "barrage":
        return barrage(f, name, out)
    if style == "rush":
        return rush(f, name, out)
    if style == "flight":
        return flight(f, name, out)
    if style == "pull":
        return pull(f, name, out)
    if style == "ray":
        return ray(f, name, out)
    if style == "sweepray":
        return ray(f, name, out, swept=True)
    return spirits(f, name, out)


# ---- writing --------------------------------------------------------------------------------------

def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(obj, fh, indent=1, sort_keys=False)
        fh.write("\n")


def main():
    out = {}
    assets = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(RES, "CharacterInfo", "*.json")))
    for i, asset in enumerate(assets):
        info = json.load(open(os.path.join(RES, "CharacterInfo", asset + ".json")))
        model = json.load(open(os.path.join(RES, "Prefabs/Characters/Vexo", info["animatorController"] + ".json")))
        f = Fighter(asset, info, {c["name"]: (c["length"], c.get("loop", False)) for c in model["clips"]})
        normal_style = NORMAL_STYLES[i % len(NORMAL_STYLES)]
        for p in info["normalMoveData"]["projectiles"]:
            if p.get("templatePath"):
                out["SkillNormal/" + p["templatePath"]] = normal_move(f, normal_style, p["templatePath"], out)
        # Combo fire: a small shot of another style than the normal move.
        shot_style = ["bolt", "seeker", "dive"][(i + 1) % 3]
        out["SkillNormal/%s_ComboShot" % asset] = normal_move(f, shot_style, asset + "_ComboShot", out)
        ulti_style = ULTI_STYLES[i % len(ULTI_STYLES)]
        if info.get("ultiMoveDataPath"):
            out["SkillUlti/" + info["ultiMoveDataPath"]] = ultimate(f, ulti_style, info["ultiMoveDataPath"], out)
        for k, vs in enumerate(info.get("ultimateMoveWithBossDatas", [])):
            path = vs.get("ultimateMoveWithBossDataPath")
            if path:
                out["SkillUlti/" + path] = ultimate(f, ULTI_STYLES[(i + 3 + k) % len(ULTI_STYLES)], path, out)
    for path in sorted(glob.glob(os.path.join(RES, "ConfigCustomNormalSkillBoss", "*.json"))):
        extra = json.load(open(path))
        asset = os.path.splitext(os.path.basename(path))[0]
        info = json.load(open(os.path.join(RES, "CharacterInfo", asset + ".json")))
        model = json.load(open(os.path.join(RES, "Prefabs/Characters/Vexo", info["animatorController"] + ".json")))
        f = Fighter(asset, info, {c["name"]: (c["length"], c.get("loop", False)) for c in model["clips"]})
        for k, move in enumerate(extra.get("listNormalSkillAdded", [])):
            style = ["quake", "mortar", "stream", "beam", "sweep"][(f.seed + k) % 5]
            for p in move.get("projectiles", []):
                if p.get("templatePath"):
                    out["SkillNormal/" + p["templatePath"]] = normal_move(f, style, p["templatePath"], out)

    # The projectile model with the states the spinners play.
    dump(os.path.join(RES, "SkillModels", "Spinner.json"), {
        "$class": "AnimatorController",
        "clips": [{"name": "Spin", "length": 0.4, "loop": True}, {"name": "Open", "length": 0.3, "loop": False}]})
    for path, obj in sorted(out.items()):
        dump(os.path.join(RES, path + ".json"), obj)

    # The prefab catalogue lists every template path.
    csv_path = os.path.join(SRC, "CatalogPrefabs.csv")
    with open(csv_path) as fh:
        names = [row["name"] for row in csv.DictReader(fh)]
    names = sorted(set(names) | set(out))
    with open(csv_path, "w", newline="") as fh:
        fh.write("name\n")
        for n in names:
            fh.write(n + "\n")
    with open(os.path.join(RES, "Catalog", "Prefabs.json"), "w") as fh:
        fh.write('{\n"$class":"HandleCatalog",\n"entries":[\n')
        fh.write(",\n".join('{"name":%s}' % json.dumps(n) for n in names))
        fh.write("\n]\n}\n")
    print("wrote %d skill templates for %d fighters" % (len(out), len(assets)))


if __name__ == "__main__":
    main()
