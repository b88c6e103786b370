# pump_designs.py: the layers of the pump shotgun with its own scripts (the
# fore-end in two halves, a loading gate under the receiver, a safety lever
# in front of the trigger guard), drawn as designs_shotgun.py draws its
# weapons (weapon coordinates, muzzle left, y down).
from art import poly, rect, circle, path, line
from designs_shotgun import scaled, shell_shapes, ribs


# ---------------------------------------------------------------- Chainsaw 500 (combat pump)
def chainsaw_500():
    p = {}
    p['frame'] = ([
        # barrel under a perforated heat shield, a ghost-ring front post
        rect('black', -940, -46, 820, 28, rx=5),
        path('dark', 'M -900 -70 L -300 -70 Q -286 -70 -286 -56 L -286 -40 L -900 -40 Q -914 -40 -914 -55 Q -914 -70 -900 -70 Z'),
        *[circle('black', -880 + i * 46, -55, 8, sw=1) for i in range(13)],
        poly('black', -930, -46, -924, -74, -912, -74, -908, -46, sw=2),
        rect('steel', -948, -50, 12, 36, rx=3, sw=2),
        # full-length magazine tube, its cap and sling loop
        rect('steel', -900, -16, 780, 26, rx=6),
        rect('black', -930, -22, 40, 38, rx=10, sw=2),
        path('black', 'M -918 16 Q -918 40 -898 40 Q -878 40 -878 16', sw=5),
        # receiver: a slab-sided steel box with its ejection port and pins
        path('black', 'M -130 -80 L 190 -80 Q 214 -80 222 -64 L 236 -40 L 236 44 L -130 44 Q -146 44 -146 30 L -146 -66 Q -146 -80 -130 -80 Z '
                      'M -20 -64 L 100 -64 L 100 -24 L -20 -24 Z'),
        line('#8c96a2', -128, -78, 188, -78, 3),
        rect('dark', -18, -62, 116, 36, rx=3, sw=1),
        circle('dark', 128, 10, 8, sw=2), circle('dark', 200, 10, 8, sw=2),
        # rear ghost-ring sight
        path('black', 'M 150 -80 L 150 -104 Q 150 -116 166 -116 Q 182 -116 182 -104 L 182 -80 Z M 158 -102 Q 158 -108 166 -108 Q 174 -108 174 -102 Q 174 -96 166 -96 Q 158 -96 158 -102 Z', sw=2),
        # trigger guard
        path('black', 'M 40 44 L 190 44 L 194 66 Q 190 114 144 114 L 86 114 Q 46 112 40 78 Z M 60 50 L 176 50 L 178 68 Q 174 100 140 100 L 90 100 Q 62 98 60 74 Z', sw=2),
        # polymer pistol grip with stippling
        path('polymer', 'M 200 40 L 250 40 Q 262 40 266 54 L 312 236 Q 316 254 298 258 L 250 266 Q 232 268 228 250 L 188 72 Z'),
        *[circle('dark', 230 + (i % 4) * 16 + (i // 4) * 6, 90 + (i // 4) * 30, 3, sw=0) for i in range(20)],
        # skeleton stock: top strut, lower strut and butt plate
        path('black', 'M 236 -56 L 700 -40 L 700 -16 L 236 -30 Z'),
        path('black', 'M 300 150 L 700 120 L 700 144 L 306 174 Z'),
        path('dark', 'M 690 -56 Q 716 -56 716 -30 L 716 150 Q 716 176 690 176 L 676 176 L 676 -56 Z'),
        *[line('#08090a', 682, -40 + i * 28, 710, -40 + i * 28, 3) for i in range(8)],
        circle('dark', 700, -28, 7, sw=2), circle('dark', 700, 132, 7, sw=2),
    ], None)
    # the receiver's side behind the port: the open bolt slides under it
    p['port_cover'] = ([rect('black', 100, -66, 82, 46, rx=2, sw=0, flat=True)], None)
    p['bolt'] = ([rect('steel', -18, -60, 116, 32, rx=3, sw=2), rect('dark', 36, -54, 40, 6, rx=2, sw=1),
                  circle('dark', 86, -44, 6, sw=2), line('#b3c1d0', -14, -58, 92, -58, 2)], None)
    # the fore-end's upper (right) half: ribbed polymer around the tube
    p['pump_right'] = ([path('polymer', 'M -640 -30 L -340 -30 Q -322 -30 -320 -14 L -320 2 L -660 2 L -660 -12 Q -658 -30 -640 -30 Z'),
                        *ribs(-630, -340, -26, 0, 20, colour='#16191d'),
                        line('#5b6470', -636, -28, -344, -28, 2)], None)
    # its lower (left) half, seen under the tube
    p['pump_left'] = ([path('polymer', 'M -660 2 L -320 2 L -320 20 Q -322 36 -340 36 L -640 36 Q -658 36 -660 20 Z'),
                       *ribs(-630, -340, 6, 32, 20, colour='#16191d')], None)
    p['trigger'] = ([poly('black', 108, 44, 128, 44, 132, 66, 124, 92, 112, 90, 118, 66), line('#8c96a2', 110, 46, 116, 66, 2)], (118, 48))
    # the safety lever in front of the guard: down is safe, forward is fire
    p['lock'] = ([rect('steel', 30, 46, 14, 46, rx=5), circle('dark', 37, 52, 5, sw=2)], (37, 52))
    # the loading gate under the receiver, hinged at its rear
    p['gate'] = ([rect('steel', -110, 36, 150, 14, rx=5, sw=2), line('#12161b', -100, 43, 30, 43, 2)], (36, 43))
    p['shell'] = (shell_shapes(0, 0, 78, 22), (0, 0))
    return scaled(p, dict(length=1660, muzzle=(-948, -32), port=(40, -44), chamber=(40, -44), loading_port=(-40, 50)))
