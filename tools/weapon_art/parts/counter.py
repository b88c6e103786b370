# parts/counter.py: the round counter: "gui_bullets" with the counter script
# and the HUD canvas whose label "txt_bullets_num" shows "<loaded>/<capacity>";
# single-shot weapons write the label themselves and have the label alone.
def label(text):
    return [
        {"name": "HUD", "components": [{"type": "Canvas", "reference_resolution": [1920, 1080], "match": 0.5, "sort_order": 5}],
         "children": [{"name": "txt_bullets_num",
                       "rect": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size": [360, 90], "position": [60, 40]},
                       "components": [{"type": "Text", "text": text, "font_size": 56, "color": [1, 1, 1, 0.92],
                                       "align": "left", "raycast_target": False}]}]},
    ]


def counter(capacity, script="bulletsNo", field="brojMetkova"):
    return [{"name": "gui_bullets", "scripts": [{"class": script, "fields": {field: capacity}}]}] + label(f"0/{capacity}")
