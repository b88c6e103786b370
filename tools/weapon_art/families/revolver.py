# families/revolver.py: the revolver: controller guncontrol (on an object of
# its own), trigger trigerscript, hammer backtriger, latch lockSC, cylinder
# chamber3d with its face view Spinning, a loose round and a moon clip
# DragObjRev, ejector rod gunempty. Writes each row's layers, carousel
# picture and template, and the family's sound sheet.
#
# Row settings: chambers (5 or 6), latch ("lockRotate", "lockSlide" or
# "lockColt"), colt_trigger and colt_hammer (the Colt switches of the
# trigger and the hammer), rate (seconds between trigger ticks of a held
# fire button), rain ("short", "mid" or "long": the ambient placement),
# help (where the ejector hint points, world units from the rod's pivot),
# clip_effects (the recoil clip "gunshake" runs each shot's flash and shot
# effects by an event on "Revolver", whose SW_629_eff relays it; the trigger
# then only puffs the smoke).
# Row sounds: shot (a recipe with three takes) and one recipe per action:
# da_pull, release, cock, uncock, on_case, on_empty, open, close, spin,
# spin_fast, round_in, seated, moon_in, rod, case_drop, round_drop, rod_refused,
# refused. The row's recoil is null: the revolver plays its own "gunshake"
# on "Revolver" (guncontrol.GlavniGO), so that it does not move the holder.
import revolver_designs
import revolver_sounds
from parts import W, clip, tr, sr, emitter, audio, box_of, without_false
from parts.layers import sprite_of, write_layers, write_picture, write_shadows, SHADOW_ORDER
from parts.effects import flash, flash_sprites, muzzle_smoke
from parts.counter import counter
from parts.view import into_view, layer_box

LATCHES = ('lockRotate', 'lockSlide', 'lockColt')
RAIN = {'short': {"ShortSplit": True}, 'mid': {"MidSplit": True}, 'long': {}}
SOUND_KEYS = ('shot', 'da_pull', 'release', 'cock', 'uncock', 'on_case', 'on_empty', 'open', 'close', 'spin', 'spin_fast',
              'round_in', 'seated', 'moon_in', 'rod', 'case_drop', 'round_drop', 'rod_refused', 'refused')
# the volume of each sound's audio source (the shot plays at 1), so that, by
# the loudness of its loudest 50 ms, each handling sound sits about 16 dB and
# each landing about 27 dB below the shot (the level table of the
# look-and-sound notes; tests/weapons/revolver/sound_levels_test.cpp). The
# bench items' sources play round_in / moon_in and the refusal, the rod's
# source the rod and a round landing (its recipe is quieter, see
# revolver_sounds.py).
VOLUME = dict(da_pull=0.76, release=1.0, cock=0.91, uncock=0.66, on_case=0.46, on_empty=0.67, open=0.76, close=0.48,
              spin=0.82, spin_fast=0.91, round_in=0.68, seated=1.0, moon_in=0.68, rod=0.62, case_drop=0.11, rod_refused=0.5)
# the carousel picture: the closed revolver, back to front
PICTURE_ORDER = ['window', 'rod', 'cyl_side', 'frame', 'trigger', 'hammer', 'latch', 'cock_ind']
# sorting orders: the open cylinder and what goes into it draw above the frame
ORDER = dict(window=6, cyl_side=8, rod=7, frame=10, trigger=9, hammer=12, latch=13, cock_ind=11, indicator=14,
             face=30, star=31, case_head=32, primer=33, dent=34, bench=40, gauge=50)


def check(row, ctx):
    s, snd = row['settings'], row['sounds']
    for key in ('chambers', 'latch', 'rate', 'rain', 'help'):
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    if s['chambers'] not in (5, 6):
        ctx.fail(row, f'settings.chambers is {s["chambers"]}; a cylinder has 5 or 6 chambers')
    if s['latch'] not in LATCHES:
        ctx.fail(row, f'settings.latch is "{s["latch"]}", not one of {", ".join(LATCHES)}')
    if s['rain'] not in RAIN:
        ctx.fail(row, f'settings.rain is "{s["rain"]}", not one of {", ".join(RAIN)}')
    if row['design'] not in revolver_designs.DESIGNS:
        ctx.fail(row, f'design "{row["design"]}" is not a design of revolver_designs.py')
    missing = [k for k in SOUND_KEYS if k not in (snd or {})]
    if missing:
        ctx.fail(row, f'its sounds lack {", ".join(missing)}')
    if row['recoil'] is not None:
        ctx.fail(row, 'a revolver plays its own recoil clip "gunshake"; its recoil is null')
    ctx.need_sounds(row, [snd[k] for k in SOUND_KEYS])


def source(name, snd, key):
    # a child object that carries one audio source (a script field names it)
    return {"name": name, "components": [dict(audio(), clip=snd[key], volume=VOLUME[key])]}


def animator(entries, default):
    # entries: [(state, clip)]; the first state named `default` is where it starts
    clips, st, seen = [], [], set()
    for name, c in entries:
        if c['name'] not in seen:
            clips.append(c)
            seen.add(c['name'])
        st.append({"name": name, "clip": c['name']})
    return {"type": "Animator", "clips": clips, "states": st, "default_state": default}


def rot(name, length, a, b):
    return clip(name, length, [tr("", "euler_z", [(0, a), (length, b)])])


def chamber_sprites(spr, info):
    # the case head, primer and firing-pin mark of each chamber on the face
    import math
    kids = []
    for k, a in enumerate(revolver_designs.chamber_angles(info['chambers'], info['fire_at']), start=1):
        x, y = round(info['pitch'] * math.cos(math.radians(a)) / 100, 4), round(info['pitch'] * math.sin(math.radians(a)) / 100, 4)
        for name, layer in ((f'shell{k}', 'case_head'), (f'bullet{k}', 'primer'), (f'buletUsed{k}', 'dent')):
            kids.append({"name": name, "position": [x, y, 0], "components": [sr(spr(layer), ORDER[layer], enabled=False)]})
    return kids


def gauge(spr, info, spinning):
    # the chamber gauge beside the counter: a round per chamber, white while
    # loaded and grey once fired, turning with the cylinder
    import math
    kids = []
    for k, a in enumerate(revolver_designs.chamber_angles(info['chambers'], info['fire_at']), start=1):
        x, y = round(0.38 * math.cos(math.radians(a)), 4), round(0.38 * math.sin(math.radians(a)), 4)
        kids.append({"name": f"metak{k}", "position": [x, y, 0], "components": [sr(spr('gauge_round'), ORDER['gauge'] + 1, enabled=False)]})
    return {"name": "Gauge", "position": W(*info['gauge'], -1.2), "children": [
        {"name": "GaugeMark", "components": [sr(spr('gauge_mark'), ORDER['gauge'])]},
        {"name": "GaugeDisc", "components": [sr(spr('gauge'), ORDER['gauge'])], "scripts": [spinning], "children": kids}]}


def bench_item(name, holder, placed, spr, layer, rest, target, squeeze, collider, fields, clips, volume):
    # a round or moon clip resting on the bench (inside the picture on every
    # screen): the holder's animation player returns it to rest ("idle"),
    # carries it into the open cylinder (button) or lets it sink into the
    # chamber where it was dropped (drag)
    rx, ry = into_view(*W(*rest)[:2], layer_box(placed, layer, scale=(squeeze, 1)))
    tx, ty = W(*target)[:2]
    idle, load, short = clips
    z = -0.9
    at_rest = [tr(name, "pos_x", [(0, rx)]), tr(name, "pos_y", [(0, ry)]), tr(name, "pos_z", [(0, z)]),
               tr(name, "scale_x", [(0, squeeze)]), tr(name, "scale_y", [(0, 1)]), tr(name, "color_a", [(0, 1)])]
    sink = lambda t0: [tr(name, "scale_x", [(t0, squeeze), (t0 + 0.12, squeeze * 0.3)]), tr(name, "scale_y", [(t0, 1), (t0 + 0.12, 0.3)]),
                       tr(name, "color_a", [(t0, 1), (t0 + 0.12, 0)])]
    player = {"type": "AnimationPlayer", "clips": [
        clip(idle, 0.02, at_rest),
        clip(load, 0.5, [tr(name, "pos_x", [(0, rx), (0.3, tx)], interp="smooth"), tr(name, "pos_y", [(0, ry), (0.3, ty)], interp="smooth")]
             + sink(0.32)),
        clip(short, 0.14, sink(0))]}
    return {"name": holder, "components": [player], "children": [
        {"name": name, "position": [rx, ry, z], "scale": [squeeze, 1, 1],
         "components": [sr(spr(layer), ORDER['bench']), collider, dict(audio(), volume=volume),
                        {"type": "Animator", "states": [{"name": "rest"}]}],
         "scripts": [{"class": "DragObjRev", "fields": fields}]}]}


def under(prefix, c):
    # a clip whose tracks move the same parts from an ancestor `prefix` levels up
    return dict(c, tracks=[dict(t, path=prefix + ('/' + t['path'] if t['path'] else '')) for t in c['tracks']])


def sliding_latch(latch, chamber, states, opening, closing):
    # The sliding latch's own clips ("lockstart", "lockstop") are all the
    # scripts play on opening and closing it, so its animator swings the
    # cylinder too: "otvarac" becomes a holder at the revolver's origin with
    # the latch picture ("LatchSprite") and the cylinder ("chamber") below it.
    # The cylinder's own "chamberstop", which the latch plays on opening, is
    # an empty state; its "chamberBack" (the cylinder pushed shut by hand)
    # still swings it in, and being the lower animator it has the last word.
    # states: [(state, latch clip, cylinder clip)]
    at = latch["position"]
    sprite, collider, _ = latch["components"]
    clips = [dict(lc, name=lc["name"], length=max(lc["length"], cc["length"]),
                  tracks=under("LatchSprite", lc)["tracks"] + under("chamber", cc)["tracks"]) for _, lc, cc in states]
    holder = dict(latch, position=[0, 0, 0], components=[
        dict(collider, offset=[round(collider["offset"][0] + at[0], 3), round(collider["offset"][1] + at[1], 3)]),
        {"type": "Animator", "clips": clips, "states": [{"name": n, "clip": c["name"]} for (n, _, _), c in zip(states, clips)],
         "default_state": "idle"}],
        children=[{"name": "LatchSprite", "position": at, "components": [sprite]}, *latch["children"]])
    swing_animator = {"type": "Animator", "clips": [clip("closed", 0.01, []), opening, closing],
                      "states": [{"name": "closed", "clip": "closed"}, {"name": "chamberstart", "clip": opening["name"]},
                                 {"name": "chamberstop"}, {"name": "chamberBack", "clip": closing["name"]}], "default_state": "closed"}
    cyl = dict(chamber, components=[swing_animator])
    holder["children"].append(cyl)
    return holder, None


def repath(node, old, new):
    # every path field below `node` that starts at `old` starts at `new` instead
    if isinstance(node, dict):
        return {k: repath(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [repath(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + '/')):
        return new + node[len(old):]
    return node


def template(row, ctx):
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    label = f'weapon {idx}, {title}' if idx is not None else f'the extra model {title}'
    ctx.calibre(row)  # its case and round sprites fall out of the ejected cylinder
    parts, info = revolver_designs.DESIGNS[row['design']]()
    if info['chambers'] != s['chambers']:
        ctx.fail(row, f'settings.chambers is {s["chambers"]}, its design draws {info["chambers"]}')
    spr = sprite_of(folder)
    placed = write_layers(ctx.out, folder, title, parts)
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], label, parts, PICTURE_ORDER, info['length'])
    write_shadows(ctx.out, folder, title, parts, placed, PICTURE_ORDER)

    cx, cy = info['cylinder']
    L = info['cylinder_length']
    sq = info['face_squeeze']
    side_sq = round((1 - sq * sq) ** 0.5, 3)  # the cylinder's length, seen at the face's angle
    face_x_open = round(L / 2 * side_sq / 100, 4)
    fx, fy = info['face_open']
    open_at = W(fx - L / 2 * side_sq, fy)
    closed_at = W(cx, cy)
    rod_pivot = placed['rod'][0]
    rod_at = W(rod_pivot[0] - cx, rod_pivot[1] - cy, -0.1)

    # the cocked indicator and the lamp: drawn where the revolver has them
    def shown(name, layer, at_z, **kw):
        if layer not in placed:
            return {"name": name}
        return {"name": name, "position": W(*placed[layer][0], at_z), "components": [sr(spr(layer), ORDER[layer], **kw)]}
    spin_step = 360 / s['chambers']
    spinning = {"class": "Spinning", **({"fields": {"ChamberAngle": spin_step}} if spin_step != 60 else {})}
    # the swing-out cylinder: "chamberstart" swings it out, "chamberstop" and
    # "chamberBack" close it
    def swing(name, length, a, b):
        # a and b: 0 closed, 1 open
        pose = lambda o: dict(x=[closed_at[0], open_at[0]][o], y=[closed_at[1], open_at[1]][o], side=[1, side_sq][o],
                              face_x=[round(L / 200, 4), face_x_open][o], face=[0.02, sq][o], touch=[0, face_x_open][o])
        p0, p1 = pose(a), pose(b)
        k = lambda key: [(0, p0[key]), (length, p1[key])]
        return clip(name, length, [tr("", "pos_x", k('x'), interp="smooth"), tr("", "pos_y", k('y'), interp="smooth"),
                                   tr("CylSide", "scale_x", k('side')), tr("Face", "pos_x", k('face_x')),
                                   tr("Face", "scale_x", k('face')), tr("cylinder", "pos_x", k('touch'))])
    opening, closing = swing("swing_out", 0.28, 0, 1), swing("swing_in", 0.12, 1, 0)
    chamber = {"name": "chamber", "position": closed_at[:2] + [-0.3], "components": [
        animator([("closed", clip("closed", 0.01, [])), ("chamberstart", opening), ("chamberstop", closing), ("chamberBack", closing)], "closed"),
        ], "children": [
        {"name": "CylSide", "components": [sr(spr('cyl_side'), ORDER['cyl_side'])]},
        {"name": "cylinder", "tag": "cev", "position": [0, 0, -0.2],
         "components": [{"type": "Collider2D", "shape": "circle", "radius": round(info['cylinder_radius'] / 100, 3)}],
         "scripts": [{"class": "chamber3d", "fields": {"BurenceZat": "Revolver/chamber/cylinder/close",
                                                        "Spin1": "Revolver/chamber/cylinder/spin", "Spin2": "Revolver/chamber/cylinder/spin_fast"}}],
         "children": [source("close", snd, 'close'), source("spin", snd, 'spin'), source("spin_fast", snd, 'spin_fast')]},
        {"name": "Face", "position": [round(L / 200, 4), 0, -0.3], "scale": [0.02, 1, 1], "children": [
            {"name": "FaceSpin", "scripts": [spinning], "children": [
                {"name": "FaceSprite", "components": [sr(spr('face'), ORDER['face'])]},
                {"name": "star", "components": [sr(spr('star'), ORDER['star']), animator([
                    ("rest", clip("star_rest", 0.01, [tr("", "scale_x", [(0, 1)]), tr("", "scale_y", [(0, 1)])])),
                    ("emptyanim", clip("star_out", 0.12, [tr("", "scale_x", [(0, 1), (0.12, 1.18)]), tr("", "scale_y", [(0, 1), (0.12, 1.18)])])),
                    ("emptystop", clip("star_in", 0.12, [tr("", "scale_x", [(0, 1.18), (0.12, 1)]), tr("", "scale_y", [(0, 1.18), (0.12, 1)])]))], "rest")],
                 "children": chamber_sprites(spr, info)}]}]},
        {"name": "CaseDrop", "position": [round(L / 200, 4), 0, -0.4], "rotation": 250, "components": [
            emitter(f"weapons/generic_fx/case_{row['calibre']}", start_lifetime=1.6, start_speed=2.2, start_size=0.45, fade_out=0, spread_degrees=30,
                    gravity=9.8, spin_range=540, max_particles=6)]},
        {"name": "RoundDrop", "position": [round(L / 200, 4), 0, -0.4], "rotation": 260, "components": [
            emitter(f"weapons/generic_fx/round_{row['calibre']}", start_lifetime=1.6, start_speed=1.8, start_size=0.6, fade_out=0, spread_degrees=25,
                    gravity=9.8, spin_range=360, max_particles=6)]},
        {"name": "RodHolder", "position": rod_at, "children": [
            {"name": "EmptObj", "components": [
                sr(spr('rod'), ORDER['rod']),
                {"type": "Collider2D", "size": box_of(placed['rod'][1], 0.1), "offset": [round((placed['rod'][1][0] + placed['rod'][1][2]) / 200 - rod_pivot[0] / 100, 3), 0]},
                dict(audio(), volume=VOLUME['rod']),
                animator([("rest", clip("rod_rest", 0.01, [tr("", "pos_x", [(0, 0)])])),
                          ("gunanime", clip("rod_push", 0.14, [tr("", "pos_x", [(0, 0), (0.14, 0.4)])])),
                          ("gunanime stop", clip("rod_back", 0.15, [tr("", "pos_x", [(0, 0.4), (0.15, 0)])]))], "rest")],
             "scripts": [{"class": "gunempty", "fields": {
                 "gunobj": "Revolver/chamber/RodHolder/EmptObj", "emptyobj": "Revolver/chamber/Face/FaceSpin/star",
                 "EjectingRodClip": snd['rod'], "Puni": snd['round_drop'],
                 "Prazni": "Revolver/chamber/RodHolder/EmptObj/case_drop", "NijeSpusten": "Revolver/chamber/RodHolder/EmptObj/refused",
                 "CaseDrop": "Revolver/chamber/CaseDrop", "RoundDrop": "Revolver/chamber/RoundDrop"}}],
             "children": [source("case_drop", snd, 'case_drop'), source("refused", snd, 'rod_refused')]}]}]}

    (tx, ty), tbb = placed['trigger']
    (hx, hy), hbb = placed['hammer']
    (lx, ly), lbb = placed['latch']
    mx, my = info['muzzle']
    pull, cocked, turn = info['trigger_pull'], info['hammer_cocked'], info['latch_turn']
    half = round(pull * 0.45, 1)
    trigger = {"name": "trigger", "position": W(tx, ty, -0.35), "components": [
        {"type": "Collider2D", "shape": "circle", "offset": [0, -round(box_of(tbb)[1] / 2, 3)], "radius": 0.32}],
        "scripts": [{"class": "trigerscript", "fields": without_false({
            "fireRate": s['rate'], "triggerObj": "Revolver/trigger/okidac", "Colt": s.get('colt_trigger', False),
            "TrigerAudioCock": "Revolver/trigger/pull", "TrigerAudioRelease": "Revolver/trigger/release",
            "FlashSprites": flash_sprites(row['calibre']), "Smoke": "Revolver/Smoke", "ClipEffects": s.get('clip_effects', False)})}],
        "children": [
            {"name": "okidac", "components": [sr(spr('trigger'), ORDER['trigger']), animator([
                ("idle", rot("trigger_rest", 0.01, 0, 0)), ("triggeranim", rot("trigger_da", 0.06, 0, pull)),
                ("triggerDoKraja", rot("trigger_sa", 0.03, half, pull)), ("triggeriddle", rot("trigger_return", 0.08, pull, 0)),
                ("triggerDoPola", rot("trigger_half", 0.06, 0, half)), ("triggerOdPola", rot("trigger_half_back", 0.06, half, 0))], "idle")]},
            source("pull", snd, 'da_pull'), source("release", snd, 'release')]}
    hammer = {"name": "Oroz", "position": W(hx, hy, -0.45), "components": [
        sr(spr('hammer'), ORDER['hammer']),
        {"type": "Collider2D", "shape": "circle", "offset": [round((hbb[2] - hx) / 100 * 0.6, 3), round((hy - hbb[1]) / 100 * 0.6, 3)], "radius": 0.3},
        animator([("idle", rot("hammer_rest", 0.01, 0, 0)), ("orozCock", rot("hammer_back", 0.06, 0, cocked)),
                  ("orozDecock", rot("hammer_return", 0.09, cocked, 0)), ("orozDecockF", rot("hammer_fall", 0.025, cocked, 0))], "idle")],
        "scripts": [{"class": "backtriger", "fields": without_false({
            "Colt": s.get('colt_hammer', False), "BTrigerAudio": "Revolver/Oroz/cock", "BTrigerAudioRel": "Revolver/Oroz/uncock"})}],
        "children": [source("cock", snd, 'cock'), source("uncock", snd, 'uncock')]}
    # the latch's own clips: it turns by latch_turn degrees and slides by
    # latch_shift world units (forward is negative), out and back
    shift, home = info.get('latch_shift', 0), W(lx, ly)[0]
    move = lambda name, a, b: clip(name, 0.08, [tr("", "euler_z", [(0, turn * a), (0.08, turn * b)]),
                                                tr("", "pos_x", [(0, home + shift * a), (0.08, home + shift * b)])])
    out_, in_ = {'lockRotate': ("lockrotate", "lockrotatestop"), 'lockSlide': ("lockstart", "lockstop"),
                 'lockColt': ("lockcolt", "lockcoltidle")}[s['latch']]
    latch_states = [(out_, move("latch_open", 0, 1)), (in_, move("latch_shut", 1, 0))]
    latch = {"name": "otvarac", "position": W(lx, ly, -0.5), "components": [
        sr(spr('latch'), ORDER['latch']),
        {"type": "Collider2D", "shape": "circle", "offset": [round(((lbb[0] + lbb[2]) / 2 - lx) / 100, 3), round((ly - (lbb[1] + lbb[3]) / 2) / 100, 3)], "radius": 0.3},
        animator([("idle", move("latch_rest", 0, 0))] + latch_states, "idle")],
        "scripts": [{"class": "lockSC", "fields": {
            s['latch']: True, "chamberObj": "Revolver/chamber", "BurenceOtv": "Revolver/otvarac/open",
            "BurenceZat": "Revolver/otvarac/close", "helpPosition": s['help']}}],
        "children": [source("open", snd, 'open'), source("close", snd, 'close')]}
    if s['latch'] == 'lockSlide':
        latch, chamber = sliding_latch(latch, chamber, [("idle", move("latch_rest", 0, 0), swing("shut_pose", 0.01, 0, 0))] +
                                       [(n, c, w) for (n, c), w in zip(latch_states, (opening, closing))], opening, closing)

    controller = {"name": "controller", "scripts": [{"class": "guncontrol", "fields": dict({
        "bulletnumberInt": s['chambers'], "GlavniGO": "Revolver",
        "Pucanj": "Revolver/controller/shot", "Corak": "Revolver/controller/on_case", "CorakPrazni": "Revolver/controller/on_empty",
        "Puni": "Revolver/controller/seated", "moonpuni": "Revolver/controller/moon_in",
        "PucanjTakes": [f"{snd['shot']}_{i}" for i in (1, 2, 3)]}, **RAIN[s['rain']],
        **{f"metak{k}": f"Gauge/GaugeDisc/metak{k}" for k in range(1, s['chambers'] + 1)},
        **{f"{n}{k}": f"Revolver/chamber/Face/FaceSpin/star/{n}{k}" for k in range(1, s['chambers'] + 1) for n in ('shell', 'bullet', 'buletUsed')})}],
        "children": [{"name": "shot", "components": [dict(audio(), clip=f"{snd['shot']}_1")]}, source("on_case", snd, 'on_case'), source("on_empty", snd, 'on_empty'),
                     source("seated", snd, 'seated'), source("moon_in", snd, 'moon_in')]}

    frame_at = placed['frame'][0]
    clip_fx = s.get('clip_effects', False)
    revolver = {"name": "Revolver", "components": [
        {"type": "AnimationPlayer", "clips": [clip("gunshake", 0.24, [
            tr("", "pos_x", [(0, 0), (0.03, 0.22), (0.24, 0)], interp="smooth"),
            tr("", "euler_z", [(0, 0), (0.035, -5), (0.24, 0)], interp="smooth")],
            events=[{"time": 0.005, "method": "eff"}] if clip_fx else None)]}],
        "scripts": [{"class": "_toolScript", "fields": {
            "scrFIRE": "Revolver/trigger", "scrRELOAD": "Revolver/chamber/RodHolder/EmptObj", "scrLOCK": "Revolver/otvarac",
            "scrAttGrenade": "metakdummy/Round", "scrSilencer": "Clip moon_0/Moon"}}] + ([{"class": "SW_629_eff"}] if clip_fx else []),
        "children": [
            {"name": "window", "position": W(*placed['window'][0]), "components": [sr(spr('window'), ORDER['window'])]},
            {"name": "frame", "position": W(*frame_at), "components": [sr(spr('frame'), ORDER['frame'])]},
            {"name": "Shadow", "position": W(*placed['shadow'][0], 0.05), "components": [sr(spr('shadow'), SHADOW_ORDER)]},
            flash(W(mx, my, -0.6), row['calibre']),
            muzzle_smoke(W(mx, my, -0.1), row['calibre']),
            trigger, hammer,
            shown("Indicator", 'indicator', -0.46, enabled=False),
            dict(shown("CockIndHolder", 'cock_ind', -0.05), children=[
                {"name": "CockInd", **({"components": [sr(spr('cock_ind'), ORDER['cock_ind'])]} if 'cock_ind' in placed else {})}]),
            latch, *([chamber] if chamber else []), controller]}
    _, bb = placed['round']
    round_box = {"type": "Collider2D", "size": box_of(bb, 0.3), "is_trigger": True}
    moon_box = {"type": "Collider2D", "shape": "circle", "radius": round((placed['moon'][1][2] - placed['moon'][1][0]) / 200, 3), "is_trigger": True}
    target = (fx, fy)
    children = [revolver,
                bench_item("Round", "metakdummy", placed, spr, 'round', info['round_rest'], target, 1, round_box,
                           {"single": True, "grenadeIn": snd['round_in'], "PatronOff": snd['refused']},
                           ("metakIdle", "metakload", "metakloadShort"), VOLUME['round_in']),
                bench_item("Moon", "Clip moon_0", placed, spr, 'moon', info['moon_rest'], target, sq, moon_box,
                           {"moon": True, "grenadeIn": snd['moon_in'], "PatronOff": snd['refused']},
                           ("mooniddle", "moonload", "moonloadShort"), VOLUME['moon_in']),
                gauge(spr, info, spinning)]
    children += counter(s['chambers'])[-1:]  # the label only: guncontrol writes the count
    head = f'Weapon {idx}, "{title}"' if idx is not None else f'Extra model "{title}"'
    latch_words = {'lockRotate': 'a lever latch', 'lockSlide': 'a sliding thumb latch', 'lockColt': 'a pull latch'}[s['latch']]
    tpl = {"comment": f"{head}: a {s['chambers']}-shot revolver (controller guncontrol on \"controller\", trigger trigerscript, hammer "
                      f"backtriger, {latch_words} lockSC, swing-out cylinder chamber3d with its face view Spinning, a loose round and a moon "
                      f"clip DragObjRev, ejector rod gunempty, the chamber gauge). Tagged novaOruzja: its action buttons send messages. "
                      f"\"Revolver\" plays the recoil clip gunshake"
                      f"{', whose event runs the flash and the shot effects (SW_629_eff)' if clip_fx else ''}. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "novaOruzja", "children": children}}
    if s['latch'] == 'lockSlide':
        tpl = repath(tpl, "Revolver/chamber", "Revolver/otvarac/chamber")
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


def build(rows, ctx):
    revolver_sounds.write(ctx.out)
    for row in rows:
        check(row, ctx)
        template(row, ctx)
