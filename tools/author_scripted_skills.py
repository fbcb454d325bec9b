#!/usr/bin/env python3
"""Authors the scripted, melee, charge, spawn and cut-scene skills of the fighters.

Run after tools/author_skills.py (which rewrites the templates of every listed move): this script
adds the bosses' extra moves of these classes to their ConfigCustomNormalSkillBoss lists, writes
their templates under SkillNormal/, and gives some fusion heroes a cut-scene ultimate against one
boss (an ultimateMoveWithBossDatas entry, SkillUlti/ template and CutSceneUlti/ timeline).
Running it again gives the same files.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")
SRC = os.path.join(ROOT, "resources-src")

# PARAM and ACTION values of the action language.
P = {n: i for i, n in enumerate("position offset time_delay time_out name_anim name_event name_callback obj_id "
                                 "move_obj move_mode move_time move_ease hit_index hit_anim hit_stun".split())}
A = {n: i for i, n in enumerate("spawn_global spawn_self spawn_opp anim_self anim_opp event_send event_wait "
                                 "event_timeout event_nextphase move camera_stop update_facing hit_enemy".split())}
HIT_NORMAL, HIT_SMALL, HIT_BIG = 10, 50, 100
EFFECT_SPARK = 1  # the fighters' pooled hit spark (cacheData id)


def v3(x, y=0.0, z=0.0):
    return {"x": x, "y": y, "z": z}


def act(kind, **params):
    return {"ActionName": A[kind], "actionData": [{"Param": P[k], "value": str(v)} for k, v in params.items()]}


def actions(*acts):
    return {"Actions": list(acts)}


def hit_box(x=0.7, y=1.0, w=1.4, h=1.2):
    return {"name": "HitBox", "position": v3(x, y), "components": [{"type": "BoxCollider2D", "size": {"x": w, "y": h}}]}


def punch_asset(anim, push, windows):
    return {"animeName": anim, "forceInfo": {"mode": 0, "force": {"x": push, "y": 0}, "beginTime": 0, "endTime": 0.2,
                                             "friction": 8},
            "hitEvent": windows}


def melee(index, begin, end, reach=0.9):
    return {"combatType": 0, "hitIndex": index, "hitBeginTime": begin, "hitEndTime": end,
            "hitCollider": {"localPos": v3(reach, 1.0), "size": {"x": 1.3, "y": 1.3}}}


def fire(projectile, at, offset):
    return {"combatType": 1, "hitBeginTime": 0.0, "hitEndTime": 9.0,
            "comboFire": {"projectiles": [{"template": projectile, "timeCreate": at, "offset": offset}],
                          "fx": [{"template": "Effects/HitSpark", "timeCreate": at, "offset": offset}]}}


def template(cls, name, fields, children=None, tag=""):
    t = {"class": cls, "name": name, "fields": fields}
    if children:
        t["children"] = children
    if tag:
        t["tag"] = tag
    return t


def boss_moves():
    """(boss asset, move name, animation list, template) of each added extra move."""
    moves = []
    # A three-blow chain: two jabs and a launching shot from the second clip.
    moves.append(("Boss_Grimjaw", "Boss_Grimjaw_PunchChain", ["Boss_Grimjaw_Extra_1", "Boss_Grimjaw_Extra_2"],
                  template("HitPunchControlSkill", "Boss_Grimjaw_PunchChain", {
                      "_hasBlock": True,
                      "animationHitData": [
                          punch_asset("Boss_Grimjaw_Extra_1", 2.5, [melee(HIT_NORMAL, 0.1, 0.3), melee(HIT_NORMAL, 0.35, 0.55)]),
                          punch_asset("Boss_Grimjaw_Extra_2", 4.0,
                                      [melee(HIT_NORMAL, 0.15, 0.35, 1.1),
                                       fire("SkillNormal/Boss_Grimjaw_Extra_1", 0.3, v3(1.0, 1.2))]),
                      ]})))
    # A stampede that tramples three times before it stops.
    moves.append(("Boss_Krovax", "Boss_Krovax_Stampede", ["Boss_Krovax_Extra_2"],
                  template("BullControlSkill", "Boss_Krovax_Stampede", {
                      "animList": [{"animName": "Boss_Krovax_Extra_2", "startTime": 0.0}],
                      "fxList": [{"template": "Effects/GroundImpact", "timeCreate": 0.25, "offset": v3(0.5)}],
                      "hitCollider": "HitBox", "checkHitTime": 0.25, "moveSpeed": 7.5, "totalHit": 3,
                      "hitDelayTime": 0.15, "smallHitIndex": HIT_SMALL, "bigHitIndex": HIT_BIG,
                  }, [hit_box(0.8, 1.0, 1.6, 1.8)])))
    # A ram that ends at the first contact: a landed ram throws the victim over its shoulder, a
    # missed one only turns round.
    moves.append(("Boss_Drekka", "Boss_Drekka_Ram", ["Boss_Drekka_Extra_1"],
                  template("BullForwardSkill", "Boss_Drekka_Ram", {
                      "animList": [{"animName": "Boss_Drekka_Extra_1", "startTime": 0.0}],
                      "hitCollider": "HitBox", "checkHitTime": 0.15, "moveSpeed": 9.0, "totalHit": 1,
                      "hitDelayTime": 0.1, "smallHitIndex": HIT_SMALL, "bigHitIndex": HIT_SMALL,
                      "hitActionList": actions(
                          act("hit_enemy", hit_index="ULTI_MOVE_SMALL", hit_stun=0.8),
                          act("move", move_obj="p2", position="p1", offset="-1.6,0,0", move_mode="out_camera_flip"),
                          act("spawn_opp", obj_id=EFFECT_SPARK, position="p2", offset="0,1.1,0")),
                      "missActionList": actions(act("update_facing")),
                  }, [hit_box(0.9, 1.0, 1.2, 1.6)])))
    # Webs that land beyond the victim, so they fly back through it.
    moves.append(("Boss_Morrag", "Boss_Morrag_WebVolley", ["Boss_Morrag_Extra_1"],
                  template("SpidermanControlSkill", "Boss_Morrag_WebVolley", {
                      "animList": [{"animName": "Boss_Morrag_Extra_1", "startTime": 0.0}],
                      "bulletList": [{"template": "SkillNormal/Boss_Morrag_Extra_1", "timeCreate": 0.25, "offset": v3(1.2, 1.1)},
                                     {"template": "SkillNormal/Boss_Morrag_Extra_1", "timeCreate": 0.55, "offset": v3(2.6, 1.5)}],
                  })))
    # A fanned barrage of three shots.
    moves.append(("Boss_Skarn", "Boss_Skarn_Barrage", ["Boss_Skarn_Extra_2"],
                  template("SpawnBulletSkill", "Boss_Skarn_Barrage", {
                      "animList": [{"animName": "Boss_Skarn_Extra_2", "startTime": 0.0}],
                      "bulletList": [{"template": "SkillNormal/Boss_Skarn_Extra_1", "timeCreate": t, "offset": v3(1.0, y)}
                                     for t, y in ((0.2, 0.8), (0.35, 1.3), (0.5, 1.8))],
                  })))
    # A blink behind the victim in three phases: vanish, strike, finish; a time-out closes it.
    moves.append(("Boss_Vhalor", "Boss_Vhalor_Blink", ["Boss_Vhalor_Extra_2"],
                  template("PhaseSkillControl", "Boss_Vhalor_Blink", {
                      "GlobalAction": actions(act("event_timeout", time_out=3.0, name_callback="OnEndSkill")),
                      "ActionList": [
                          actions(act("spawn_self", obj_id=EFFECT_SPARK, position="p1", offset="0,1,0"),
                                  act("move", move_obj="p1", position="p2", offset="1.4,0,0", move_mode="out_camera_flip",
                                      move_time=0.2, move_ease="OutQuad"),
                                  act("event_nextphase", time_delay=0.3)),
                          actions(act("update_facing"),
                                  act("hit_enemy", hit_index="ULTI_MOVE_SMALL", time_delay=0.1),
                                  act("event_nextphase", time_delay=0.35)),
                          actions(act("hit_enemy", hit_index="ULTI_MOVE_BIG", hit_stun=1.0),
                                  act("event_timeout", time_out=0.3, name_callback="OnNextPhase")),
                      ]})))
    # A flurry played by the skill itself, cheered on by a sent event.
    moves.append(("Boss_Ashmire", "Boss_Ashmire_Flurry", ["Boss_Ashmire_Extra_1"],
                  template("UltimateHitPunchControlSkill", "Boss_Ashmire_Flurry", {
                      "GlobalAction": actions(act("event_send", name_event="flurry")),
                      "ActionList": [actions(act("spawn_self", obj_id=EFFECT_SPARK, position="p2", offset="0,1.2,0",
                                                 time_delay=0.2))],
                      "animationHitData": [
                          punch_asset("Boss_Ashmire_Extra_1", 1.5, [melee(HIT_SMALL, 0.05, 0.2), melee(HIT_SMALL, 0.25, 0.4)]),
                          punch_asset("Boss_Ashmire_Extra_3", 3.0, [melee(HIT_BIG, 0.1, 0.4, 1.2)]),
                      ]})))
    return moves


# Fusion heroes with a cinematic finisher against one boss: (hero asset, boss id, boss asset).
CUT_SCENES = [("Fusion_A", 26, "Boss_Grimjaw"), ("Fusion_C", 32, "Boss_Krovax"), ("Fusion_G", 28, "Boss_Morrag")]


def cut_scene(hero, variant):
    name = hero + "_CutSceneVsBoss"
    timeline = "CutSceneUlti/" + hero + "_Finisher"
    # The hips end inside the strip: the caster a little ahead of the middle, the victim beyond.
    caster_end = [1.0, 1.6, 0.6][variant]
    victim_end = [3.2, 4.0, 2.8][variant]
    length = [2.4, 3.0, 2.0][variant]
    hits = [[(0.6, HIT_SMALL), (1.1, HIT_SMALL), (1.8, HIT_BIG)],
            [(0.5, HIT_SMALL), (0.5, HIT_SMALL), (1.4, HIT_SMALL), (2.5, HIT_BIG)],
            [(0.9, HIT_BIG), (1.5, HIT_BIG)]][variant]
    tracks = [
        {"type": 0, "binding": "P1Model", "bone": "Hips",
         "keys": [{"time": 0, "position": v3(-2.0, 0.95)}, {"time": length * 0.4, "position": v3(0.0, 1.8)},
                  {"time": length, "position": v3(caster_end, 0.95)}]},
        {"type": 0, "binding": "P2Animator", "bone": "Hips",
         "keys": [{"time": 0, "position": v3(2.0, 0.95)}, {"time": length * 0.5, "position": v3(2.5, 2.5)},
                  {"time": length, "position": v3(victim_end, 0.3)}]},
        {"type": 1, "binding": "Flash", "clips": [{"start": hits[-1][0] - 0.1, "end": hits[-1][0] + 0.2}]},
        {"type": 2, "binding": "Audio", "clips": [{"start": t, "end": t + 0.3, "name": "impact"} for t, _ in hits]},
        {"type": 3, "binding": "Shots", "clips": [{"start": 0, "end": length * 0.5, "name": "wide"},
                                                   {"start": length * 0.5, "end": length, "name": "close"}]},
    ]
    tl = {"$class": "TimelineAsset", "duration": length, "tracks": tracks}
    skill = template("CutSceneUltimateSkill", name, {
        "playableDirector": "Director", "containP2": "ContainP2", "tranformDefaultP2": "PlaceholderP2",
        "animatorControlP2": "P2Animator", "transformP1": "P1Model", "timeline": timeline,
        "offsetXWhenFinish": [0.8, 1.0, 0.6][variant], "hasSetP2": True,
        "hasCustomScaleEnemy": variant == 1, "customScaleCharacterBig": 1.1, "customScaleCharacterSmall": 1.0,
        "listDameInfor": [{"timeSetHit": t, "typeHit": k} for t, k in hits],
    }, [{"name": "Director", "children": [
        {"name": "P1Model", "children": [{"name": "Hips", "position": v3(0, 0.95)}]},
        {"name": "ContainP2", "children": [{"name": "PlaceholderP2", "position": v3(2.0, 0)}]},
        {"name": "P2Animator", "components": [{"type": "Animator"}]},
        {"name": "Flash", "active": False},
    ]}])
    return name, timeline, skill, tl


def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(obj, fh, indent=1)
        fh.write("\n")


def catalogue(paths):
    """Adds the template paths to the prefab catalogue (source list and packaged asset)."""
    csv_path = os.path.join(SRC, "CatalogPrefabs.csv")
    with open(csv_path) as fh:
        names = [line.strip() for line in fh.read().splitlines()[1:] if line.strip()]
    names = sorted(set(names) | set(paths))
    with open(csv_path, "w", newline="") as fh:
        fh.write("name\n")
        for n in names:
            fh.write(n + "\n")
    with open(os.path.join(RES, "Catalog", "Prefabs.json"), "w") as fh:
        fh.write('{\n"$class":"HandleCatalog",\n"entries":[\n')
        fh.write(",\n".join('{"name":%s}' % json.dumps(n) for n in names))
        fh.write("\n]\n}\n")


def main():
    written = []
    for boss, name, anims, tmpl in boss_moves():
        written.append("SkillNormal/" + name)
        dump(os.path.join(RES, "SkillNormal", name + ".json"), tmpl)
        path = os.path.join(RES, "ConfigCustomNormalSkillBoss", boss + ".json")
        with open(path) as fh:
            extra = json.load(fh)
        moves = [m for m in extra["listNormalSkillAdded"]
                 if not any(p.get("templatePath") == name for p in m.get("projectiles", []))]
        moves.append({"animeName": anims, "projectiles": [{"templatePath": name, "timeCreate": 0.0, "offset": v3(0)}]})
        extra["listNormalSkillAdded"] = moves
        with open(path, "w") as fh:
            fh.write('{\n"$class":"CustomNormalSkillBoss",\n"listNormalSkillAdded":[\n')
            fh.write(",\n".join(json.dumps(m, separators=(",", ":")) for m in moves))
            fh.write("\n]\n}\n")
    for variant, (hero, boss_id, _boss) in enumerate(CUT_SCENES):
        name, timeline, skill, tl = cut_scene(hero, variant)
        dump(os.path.join(RES, "SkillUlti", name + ".json"), skill)
        written.append("SkillUlti/" + name)
        dump(os.path.join(RES, timeline + ".json"), tl)
        path = os.path.join(RES, "CharacterInfo", hero + ".json")
        with open(path) as fh:
            text = fh.read()
        info = json.loads(text)
        entries = [e for e in info.get("ultimateMoveWithBossDatas", []) if e.get("ultimateMoveWithBossDataPath") != name]
        # Ahead of any catch-all entry, so this boss gets the cinematic.
        entries.insert(0, {"idCharacterBoss": boss_id, "ultimateMoveWithBossDataPath": name})
        info["ultimateMoveWithBossDatas"] = entries
        # Only the one line changes, so the rest of the asset keeps its layout.
        lines = text.split("\n")
        for i, line in enumerate(lines):
            if line.startswith('"ultimateMoveWithBossDatas":'):
                comma = "," if line.rstrip().endswith(",") else ""
                lines[i] = '"ultimateMoveWithBossDatas":' + json.dumps(entries, separators=(",", ":")) + comma
        with open(path, "w") as fh:
            fh.write("\n".join(lines))
    catalogue(written)
    print("wrote %d boss moves and %d cut-scene ultimates" % (len(boss_moves()), len(CUT_SCENES)))


if __name__ == "__main__":
    main()
