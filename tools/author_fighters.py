#!/usr/bin/env python3
"""Authors each fighter's combat assets from its row of resources-src/FighterStyles.csv.

For every asset it rewrites, from the fighter's style (tempo, reach, lunge, knock-back, speeds,
chain lengths, camera shakes, head items, flurries, the finisher's kind, low sweeps, the damage and
stun of a combo hit, the finisher's slow motion):
  - resources-src/CharacterInfo/<asset>.json: combo chains, hit windows, reactions, and the melee hit
    descriptions (indices 1 and 2; the others belong to the skills);
  - resources-src/CharacterPower/<asset>.json: speeds and the melee damage rows (1 and 2);
  - the fighter's own clips in resources-src/CatalogAnimationClips.csv (round lengths);
  - resources/Prefabs/Characters/Vexo/<model>.json: the model's clip table (its own clips, the
    shared reactions every victim plays, and the menus' clips: a hub hero's scared reactions and
    every fusion cinematic, a fused hero's fusion completions), bones, skinned meshes for every
    skin's material parts, event parts and head items;
  - resources/Animations/<clip>.json: the clips a battle loads over the model's (the first chain's
    steps and the cached clips), the same as the model's.
Run it, then `sheet2json` to package the CharacterInfo and CharacterPower assets.
"""
import csv
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "resources-src")
OUT = os.path.join(ROOT, "resources")

# The hub showcase plays these on every hero card's model.
SCARED = ("Main_Scared_L", "Main_Scared_R")

LOOPING = ("_Idle", "_Walk_F", "_Walk_B", "_HubIdle", "_IdleUI", "KB_Jump_Loop", "Block_Loop", "Stunned_01")


def r(x, step=0.1):
    return round(round(x / step) * step, 2)


def window(t):
    return r(t, 0.02)


def read_csv(name):
    with open(os.path.join(SRC, name), newline="") as f:
        return list(csv.DictReader(f))


def load_json(path):
    with open(path) as f:
        return json.load(f)


def write_json(path, obj, compact_lists=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("{\n")
        items = list(obj.items())
        for i, (k, v) in enumerate(items):
            sep = "," if i + 1 < len(items) else ""
            if isinstance(v, list) and v and isinstance(v[0], dict):
                f.write(json.dumps(k) + ":[\n")
                f.write(",\n".join(json.dumps(e, separators=(",", ":")) for e in v))
                f.write("\n]" + sep + "\n")
            else:
                f.write(json.dumps(k) + ":" + json.dumps(v, separators=(",", ":")) + sep + "\n")
        f.write("}\n")


def force(x, y, friction, begin, end):
    return {"mode": 0, "force": {"x": x, "y": y}, "beginTime": begin, "endTime": end, "friction": friction,
            "currentForceTime": 0}


def melee_window(index, begin, end, miss, pos, size, tilt):
    return {"combatType": 0, "hitIndex": index, "hitBeginTime": window(begin), "hitEndTime": window(end),
            "hitEndTimeWhenDontTouchEnemy": window(miss),
            "hitCollider": {"localPos": pos, "localRot": {"x": 0, "y": 0, "z": tilt}, "size": size},
            "comboFire": {"projectiles": [], "fx": []}}


def windows(s, length, si, last, sweep, flurry):
    """The melee windows of a step: a finisher's one wide hit, a flurry's two quick ones, else one;
    sweeping steps of low fighters aim at the legs."""
    reach = float(s["reach"])
    x = r(0.2 + reach * 0.5, 0.05)
    if last:
        pos = {"x": r(x + 0.1, 0.05), "y": 1.2, "z": 0}
        size = {"x": r(reach * 1.15, 0.05), "y": 1.3}
        return [melee_window(2, 0.35 * length, 0.6 * length, 0.65 * length, pos, size, 0)]
    pos = {"x": x, "y": 0.55 if sweep else 1.0, "z": 0}
    size = {"x": reach, "y": 0.8 if sweep else 1.0}
    tilt = -12 if sweep else 0
    if flurry == 2 and si % 2 == 0:
        return [melee_window(1, 0.2 * length, 0.32 * length, 0.6 * length, pos, size, tilt),
                melee_window(1, 0.42 * length, 0.55 * length, 0.6 * length, pos, size, tilt)]
    return [melee_window(1, 0.3 * length, 0.5 * length, 0.6 * length, pos, size, tilt)]


def reaction(s, si, last, sweep, finisher, heavy):
    """How the victim takes the step: light hits alternate two flinches, a finisher knocks down
    (or plays the custom reaction), shakes the camera and, for heavy fighters, hits the ground."""
    knock = float(s["knock"])
    if last:
        clip = "Beaten_Custom_01" if finisher == "custom" else ("Knockdown_01" if heavy else "Beaten_02")
        effect = {"broken": "Effects/HitBroken", "hard": "Effects/HitHard"}.get(finisher, "Effects/HitSpark")
    else:
        clip = "Beaten_02" if sweep or si % 2 else "Beaten_01"
        effect = "Effects/HitSpark"
    push = force(r(knock * 1.3 if last else knock, 0.5), r(knock * 0.3, 0.5) if last and finisher == "broken" else 0,
                 80, 0.1, 0.22 if last else 0.17)
    return {"effectGetHit": effect, "offsetPositionEffect": {"x": 0, "y": 0}, "effectExtra": "",
            "offsetPositionEffectExtra": {"x": 0, "y": 0}, "animationGetHit": clip,
            "hasVibrateCamera": last, "timeDelayVibrateCamera": 0.05 if s["shake"] == "true" else 0,
            "animationVibrateCamera": "Vibrate_X_01", "hasEffectGround": last and heavy,
            "forceAttackEnemyInfo": push, "soundEnemyGetHit": 13 + (si % 5)}


def hit_data(index, knock, kind):
    """The melee hit descriptions: combo hits push lightly; the finisher's kind sets how hard."""
    hit_type = {"normal": 0, "hard": 1, "broken": 2, "custom": 3}[kind]
    effect = {"hard": "Effects/HitHard", "broken": "Effects/HitBroken"}.get(kind, "Effects/HitSpark")
    up = r(knock * 0.4, 0.5) if hit_type in (1, 2) else 0
    return {"hitIndex": index, "hitType": hit_type,
            "hitForce": force(r(knock * (0.3 if hit_type in (0, 3) else 0.6), 0.5), up, 40, 0, 0.2),
            "hitEffect": effect, "isChangeDirection": True}


def step_length(tempo, index, last):
    base = 0.6 + 0.1 * index + (0.2 if last else 0.0)
    return r(base * tempo)



# How many copies of a hit effect a fighter keeps ready: sparks land often, finishers rarely.
POOLED_EFFECTS = {"Effects/HitHard": 2, "Effects/HitBroken": 1, "Effects/BlockSpark": 2}


def pool_hit_effects(info):
    """Pools every hit, extra and block effect the fighter's hits can show, so a landed hit
    takes a ready copy instead of making and destroying one."""
    used = {info.get("blockEffect", {}).get("template", "")}
    for hd in info["HitDataList"]:
        for key in ("hitEffect", "effectExtra"):
            if isinstance(hd.get(key), str):
                used.add(hd[key])
    cache = info["cacheData"]
    have = {e["template"] for e in cache}
    next_id = max((e["id"] for e in cache), default=0) + 1
    for template, num in POOLED_EFFECTS.items():
        if template in used and template not in have:
            cache.append({"id": next_id, "template": template, "num": num})
            next_id += 1

def main():
    styles = read_csv("FighterStyles.csv")
    fighters = read_csv("ConfigFighter.csv")
    skins = read_csv("ConfigFighterSkins.csv")
    bosses = {row["id"]: row for row in read_csv("ConfigCustomBoss.csv")}
    # The menus' clips: the hub's heroes play the scared reactions and every fusion cinematic, a
    # fused hero the completion of each fusion that makes it.
    card_heroes = {row["indexHero"] for row in read_csv("ConfigCharacterForMerge.csv")}
    cinematics = [row["nameAnimation"] for row in read_csv("ConfigAnimationMerge.csv")]
    completions = {}
    for row in read_csv("ConfigMergeHeroes.csv"):
        completions.setdefault(row["indexHeroMerge"], []).append(row["animationMergeComplete"])
    catalog = {row["name"]: row["length"] for row in read_csv("CatalogAnimationClips.csv")}

    infos = {}
    lengths = {}  # clip -> length authored here
    for s in styles:
        asset = s["asset"]
        tempo, reach, lunge, knock = float(s["tempo"]), float(s["reach"]), float(s["lunge"]), float(s["knock"])
        chains = [int(n) for n in s["chains"].split(";")]
        info_path = os.path.join(SRC, "CharacterInfo", asset + ".json")
        info = load_json(info_path)
        flurry, finisher, low = int(s["flurry"]), s["finisher"], s["low"] == "true"
        heavy = knock >= 12
        shot = None
        for chain in info["comboAtkAnims"]:
            for step in chain["animationHitDatas"]:
                for ev in step["hitEvent"]:
                    if ev["combatType"] == 1:
                        shot = ev
        new_chains = []
        for ci, count in enumerate(chains):
            steps = []
            for si in range(count):
                last = si + 1 == count
                name = "%s_Atk_%d_%d" % (asset, ci + 1, si + 1)
                length = step_length(tempo, si, last)
                lengths[name] = length
                sweep = low and si % 2 == 1 and not last
                steps.append({
                    "animeName": name,
                    "forceInfo": force(lunge * 1.5 if last else lunge, 0, r(lunge * 6, 1),
                                       window(0.12 * length), window(0.4 * length)),
                    "hitEvent": windows(s, length, si, last, sweep, flurry),
                    "delayToReturnStateIdle": r(0.3 * tempo, 0.05),
                    "soundIndex": 6,
                    "inforGetHit": reaction(s, si, last, sweep, finisher, heavy),
                    "inforSlowMotion": {"hasSlowMotion": last, "amountSlowMorion": float(s["slowmo"]),
                                        "timeRunSlowMorion": 0.12 if heavy else 0.08},
                })
                if last and ci == len(chains) - 1 and shot is not None:
                    fire = json.loads(json.dumps(shot))
                    fire["hitBeginTime"] = window(0.6 * length)
                    fire["hitEndTime"] = fire["hitEndTimeWhenDontTouchEnemy"] = window(0.7 * length)
                    for p in fire["comboFire"]["projectiles"] + fire["comboFire"]["fx"]:
                        p["timeCreate"] = fire["hitBeginTime"]
                    steps[-1]["hitEvent"].append(fire)
            new_chains.append({"animationHitDatas": steps})
        info["comboAtkAnims"] = new_chains
        melee = [hit_data(1, knock, "normal"), hit_data(2, knock, finisher)]
        info["HitDataList"] = melee + [hd for hd in info["HitDataList"] if hd["hitIndex"] not in (1, 2)]
        pool_hit_effects(info)
        write_json(info_path, info)
        infos[asset] = (info, s)

        power_path = os.path.join(SRC, "CharacterPower", asset + ".json")
        power = load_json(power_path)
        power["moveSpd"] = {"x": float(s["walk"]), "y": 0}
        power["backSpd"] = {"x": float(s["back"]), "y": 0}
        power["jumpSpd"] = {"x": 10, "y": float(s["jump"])}
        dame, stun = int(s["dame"]), float(s["stun"])
        rows = {row["id"]: row for row in power["records"]}
        rows[1] = {"id": 1, "dame": dame, "stunTime": stun}
        rows[2] = {"id": 2, "dame": int(round(dame * 1.6)), "stunTime": r(stun + 0.2, 0.01)}
        power["records"] = [rows[k] for k in sorted(rows)]
        write_json(power_path, power)

        prefix = asset + "_"
        lengths[prefix + "Idle"] = r(1.0 * max(tempo, 0.8))
        lengths[prefix + "Walk_F"] = r(0.8 * tempo + 0.2)
        lengths[prefix + "Walk_B"] = r(0.9 * tempo + 0.2)
        lengths[prefix + "Skill_1"] = r(1.2 * tempo)
        lengths[prefix + "Skill_2"] = r(0.8 * tempo)

    # The fighter's own clips in the catalogue.
    rows = read_csv("CatalogAnimationClips.csv")
    own_prefixes = tuple(s["asset"] + "_" for s in styles)
    kept = [row for row in rows if not (row["name"].startswith(own_prefixes) and "_Atk_" in row["name"])]
    merged = {row["name"]: row["length"] for row in kept}
    for name, length in lengths.items():
        merged[name] = ("%g" % length)
    with open(os.path.join(SRC, "CatalogAnimationClips.csv"), "w", newline="") as f:
        f.write("name,length\n")
        for name in sorted(merged):
            f.write("%s,%s\n" % (name, merged[name]))
    catalog = merged

    # Reactions and wake-ups any attacker can make a victim play.
    shared = set()
    for info, _ in infos.values():
        shared.update(info["hittedNormalAnim"] + info["hittedHardAnim"] + info["hittedCustomAnim"])
        shared.add(info["enemyWakeUpWhenGetHitHard"])
        for chain in info["comboAtkAnims"]:
            for step in chain["animationHitDatas"]:
                shared.add(step["inforGetHit"]["animationGetHit"])

    by_asset = {}
    for row in fighters:
        by_asset.setdefault(row["level_data"].split(",")[0], []).append(row)
    skins_by_fighter = {}
    for row in skins:
        skins_by_fighter.setdefault(row["fighter"], []).append(row)

    for asset, (info, s) in infos.items():
        model = info["animatorController"]
        tempo = float(s["tempo"])
        big = s["big"] == "true"
        shake = s["shake"] == "true"
        names = set(shared)
        for key in ("idleAnim", "moveForwardAnim", "moveBackwardAnim", "jumpStartAnim", "jumpOnAirAnim",
                    "jumpGrounding", "blockAnim", "blockHitAnim", "wakeAnim", "DeadAnim", "stunAnim"):
            if info[key]:
                names.add(info[key])
        names.update(info["cacheAnims"])
        names.update(info["normalMoveData"]["animeName"])
        for chain in info["comboAtkAnims"]:
            for step in chain["animationHitDatas"]:
                names.add(step["animeName"])
        names.update(n for n in catalog if n.startswith(asset + "_"))
        for row in by_asset.get(asset, []):
            boss = bosses.get(row["id"])
            if boss:
                names.update(n for n in (boss["animationGetHit"], boss["animationIdleInUI"]) if n)
            if row["id"] in card_heroes:
                names.update(SCARED)
                names.update(cinematics)
            names.update(n for n in completions.get(row["id"], []) if n)
        clips = []
        for name in sorted(names):
            if name not in catalog:
                sys.exit("clip %s of %s is not in the animation catalogue" % (name, asset))
            length = float(catalog[name])
            clip = {"name": name, "length": length, "loop": name.endswith(LOOPING) or name in LOOPING}
            finisher = "_Atk_" in name and any(
                step["animeName"] == name and step["hitEvent"][0]["hitIndex"] == 2
                for chain in info["comboAtkAnims"] for step in chain["animationHitDatas"])
            if shake and (finisher or name.endswith("_Ulti")):
                clip["events"] = [{"time": window(0.35 * length), "functionName": "RunVibrateCamera",
                                   "stringParameter": "Vibrate_X_01" if finisher else "Vibrate_Y_01"}]
            clips.append(clip)

        parts, event_parts = [], []
        for row in by_asset.get(asset, []):
            for skin in skins_by_fighter.get(row["id"], []):
                for part in json.loads(skin["MaterialPart"] or "[]"):
                    if part["NameMaterial"] not in parts:
                        parts.append(part["NameMaterial"])
                if skin["EventPart"] and skin["EventPart"] not in event_parts:
                    event_parts.append(skin["EventPart"])
        height = 1.25 if big else 1.0
        bones = [{"name": info["nameHips"], "parent": "", "position": {"x": 0, "y": r(0.95 * height, 0.05), "z": 0}},
                 {"name": "Spine", "parent": info["nameHips"], "position": {"x": 0, "y": r(0.35 * height, 0.05), "z": 0}},
                 {"name": "Head", "parent": "Spine", "position": {"x": 0, "y": r(0.45 * height, 0.05), "z": 0}},
                 {"name": "Hand_R", "parent": "Spine", "position": {"x": r(0.35 * height, 0.05), "y": 0.1, "z": 0}}]
        meshes = [{"name": p, "parent": "", "materials": ["%s/%s_1" % (model, p), "%s/%s_1" % (model, p)]} for p in parts]
        out = {"$class": "FighterModel", "clips": clips, "bones": bones, "meshes": meshes,
               "eventParts": event_parts,
               "headItems": {"head": "Head", "useNoelHat": s["hat"] == "true", "useNoelHorn": s["horn"] == "true",
                             "positionAtHead": {"x": 0, "y": 0.25, "z": 0}},
               "cameraShakeEvents": shake}
        write_json(os.path.join(OUT, "Prefabs", "Characters", "Vexo", model + ".json"), out)
        # The clips a battle loads to override the model's own: chain 0 and the cached clips.
        by_name = {c["name"]: c for c in clips}
        loaded = [st["animeName"] for st in info["comboAtkAnims"][0]["animationHitDatas"]] + info["cacheAnims"]
        for name in loaded:
            clip = dict(by_name[name])
            write_json(os.path.join(OUT, "Animations", name + ".json"), {"$class": "AnimationClip", **clip})
    print("%d fighters authored" % len(infos))


if __name__ == "__main__":
    main()
