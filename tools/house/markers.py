"""The named empty objects the game places its behaviours at. Positions are world metres; a yaw
turns the marker's forward (+Z) about +Y. Spots on furniture sit on its top face, spots on walls
on their face, standing spots on the floor.

Markers filed next to their furniture (hiding places, drawers, the bathroom cabinet) are added by
furnishing.py; door_spots/* come from the door openings; volumes/* carry their box as the scale.
"""

from geometry import Rect

# Velka's patrol: ground floor and upstairs; p2 is where she comes back after a respawn.
VELKA_ROUTE = [
    ("front_hall", (-1.2, 0.0, -3.4)),
    ("living_room", (-4.4, 0.0, -4.4)),
    ("stair_hall", (-0.3, 0.0, 2.2)),
    ("back_hall", (2.75, 0.0, 1.75)),
    ("kitchen", (5.0, 0.0, 1.2)),
    ("dining_room", (3.25, 0.0, -1.0)),
    ("hallway", (-1.0, 3.0, -2.2)),
    ("hallway", (-1.0, 3.0, 4.6)),
]


def place_markers(level):
    m = level.marker
    # The player.
    m("player_start", "bedroom", (-5.0, 3.0, -0.4), 90.0)
    m("wake_camera_spot", "bedroom", (-7.0, 3.9, -0.4), 90.0)
    for i, (room, p) in enumerate(VELKA_ROUTE):
        m(f"velka_route/p{i}", room, p)

    # Hiding places filed here; the furniture ones come with their furniture.
    m("hide_car", "garage", (16.4, 1.1, 2.8), 180.0, solid_ok=("car_placeholder_cabin",))

    items = {
        "study_key": ("dining_room", (4.175, 0.9, -4.8)),
        "pantry_key": ("kids_room", (-7.44, 3.7, 4.7)),
        "garage_key": ("pantry", (2.75, 1.1, 5.49)),
        "basement_key": ("study", (4.8, 3.78, 1.0)),
        "padlock_key": ("attic_back", (3.85, 6.6, -0.65)),
        "hammer": ("exit_room", (0.55, -2.4, -0.85)),
        "pliers": ("kitchen", (6.0, 0.9, 5.39)),
        "screwdriver": ("pantry", (1.8, 1.1, 4.8)),
        "canister": ("storage_room", (-1.0, -3.0, 4.4)),
        "injector": ("study", (7.1, 3.3, 5.0)),
        "sleeping_pills": ("study", (7.1, 3.3, 4.7)),
        "extinguisher": ("kitchen", (4.35, 0.0, 0.5)),
        "car_door_item": ("garage", (13.5, 0.9, 5.35)),
        "lost_button": ("electricity_room", (5.8, -2.1, 5.4)),
    }
    for name, (room, p) in items.items():
        m(f"item_spots/{name}", room, p)
    for i, (room, p) in enumerate((("living_room", (-6.1, 0.45, -1.8)), ("bedroom", (-7.42, 3.55, 0.7)),
                                   ("basement_corridor", (6.5, -3.0, 1.25)), ("kitchen", (5.4, 0.76, 2.5)))):
        m(f"drink_spots/drink_{i + 1}", room, p)
    m("medkit_spot", "bathroom", (6.0, 3.0, -4.5))
    # note_1 holds the safe code.
    for i, (room, p) in enumerate((("bedroom", (-3.85, 3.9, -0.3)), ("stair_hall", (1.15, 0.9, 4.3)),
                                   ("dornak_cell", (1.8, -2.55, -5.2)), ("garage", (14.0, 0.9, 5.35)))):
        m(f"note_spots/note_{i + 1}", room, p)

    # Study safe and the pills hint.
    m("study_safe_spot", "study", (7.1, 3.0, 5.0), 270.0)
    m("pills_hint_spot", "bathroom", (3.0, 3.85, -5.45))

    # Noise.
    for i, (room, p) in enumerate((("dining_room", (2.0, 0.0, -0.8)), ("dining_room", (4.2, 0.0, -0.6)),
                                   ("front_hall", (0.8, 0.0, -2.2)))):
        m(f"fragile_spots/vase_{i + 1}", room, p)
    m("noise/radio", "kitchen", (7.39, 0.9, 2.0), 270.0)
    m("noise/music_box", "kids_room", (-4.8, 4.2, 5.49), 180.0)

    # Main door from inside: boards across it, the chain and the padlock by the latch.
    m("main_door_locks/boards_spot", "front_hall", (-1.0, 1.2, -5.68), 0.0)
    m("main_door_locks/chain_spot", "front_hall", (-0.45, 1.1, -5.68), 0.0)
    m("main_door_locks/padlock_spot", "front_hall", (-0.45, 0.95, -5.68), 0.0)

    # Upstairs: the drop trap, the attic hatch with its ladder, the chest and the toys.
    m("traps/drop_trap", "hallway", (-0.7, 3.0, -0.8))
    m("attic_hatch_spot", "hallway", (-1.0, 5.78, -4.0))
    m("attic_ladder_spot", "hallway", (-1.0, 3.0, -4.0), 0.0)
    m("chest_spot", "kids_room", (-6.8, 3.0, 5.2), 180.0)
    m("toy_pile_spot", "kids_room", (-5.6, 3.0, 3.5))
    # Attic: the rope anchor at the hatch over the hallway drop, the cabinet hiding the passage.
    m("rope_anchor_spot", "attic", (-1.0, 6.0, -3.35), 180.0)
    m("jump_warning_spot", "attic", (-1.0, 6.0, -2.8))
    m("movers/pushable_cabinet", "attic", (-0.1, 6.0, 0.0), 270.0)

    # Living room fire.
    m("fireplace_spot", "living_room", (-7.3, 0.08, -1.8), 90.0)
    m("traps/fire_zone", "living_room", (-6.85, 0.08, -1.8))
    m("traps/deadly_apple", "kitchen", (5.8, 0.76, 2.7))

    # The cat.
    m("cat_room_spot", "cat_room", (-5.75, 0.0, 4.0))
    m("cat/home_spot", "cat_room", (-4.05, 0.25, 5.3))
    m("cat/default_spot", "cat_room", (-5.5, 0.0, 4.4))
    m("cat/entrance_spot", "cat_room", (-5.75, 0.0, 2.6), 180.0)
    m("cat/alarm_spot", "living_room", (-5.75, 0.0, 0.9))
    m("cat/velka_call_spot", "front_hall", (-1.0, 0.0, -3.0))
    level.volume("cat/look_volume", "cat_room", Rect(-6.6, -4.9, 2.1, 3.4), 0.0, 2.2)

    # Dornak.
    m("dornak_cell_spot", "dornak_cell", (3.0, -3.0, -3.0), 0.0)
    m("dornak/wake_trigger_spot", "basement_stairs", (5.3, -3.0, -0.8))
    m("dornak/escape_trigger_spot", "basement_corridor", (3.0, -3.0, 1.2))
    m("dornak/frying_pan_spot", "dornak_cell", (2.6, -2.55, -5.2))
    m("dornak/exit_room_spot", "exit_room", (-1.5, -3.0, -3.0))

    # Electricity.
    m("electric/main_switch_spot", "electricity_room", (3.8, -1.4, 5.45), 180.0)
    for i, z in enumerate((3.5, 4.2, 4.9)):
        m(f"electric/child_switch_{i + 1}", "electricity_room", (7.7, -1.5, z), 270.0)
    m("electric/loose_wire_spot", "electricity_room", (1.5, -3.0, 4.6))
    m("electric/lever_spot", "electricity_room", (0.575, -1.6, 3.5), 90.0)
    m("electric/bolted_box_spot", "electricity_room", (5.8, -2.1, 5.4), 180.0)
    m("electric/guarded_cell_spot", "electricity_room", (6.8, -3.0, 3.4))
    m("electric/button_socket_spot", "basement_corridor", (5.5, -1.8, 2.425), 180.0)
    m("electric/alarm_sensor_spot", "basement_corridor", (7.7, -1.2, 1.25), 270.0)
    m("traps/electric_puddle", "basement_corridor", (1.0, -3.0, 1.25))
    m("traps/spinning_wheel", "basement_corridor", (-3.0, -3.0, 1.25))
    m("traps/crackling_device", "electricity_room", (1.8, -2.1, 5.4))
    m("traps/spark_spot", "electricity_room", (3.8, -1.4, 5.4))
    m("traps/wave_spot", "electricity_room", (4.0, -3.0, 4.0))
    m("movers/scaffold", "exit_room", (-0.5, -3.0, -4.0))
    m("movers/board_trigger_spot", "exit_room", (-0.5, -1.0, -5.7), 0.0)

    # Outside.
    m("fuel_barrel_spot", "shed", (-19.3, 0.9, 6.3))
    m("stone_ledge_spot", "yard", (-20.75, 1.2, 4.5))
    for i, p in enumerate(((-17.0, 0.0, 9.0), (-13.5, 0.0, 6.0), (-22.5, 0.0, 0.5))):
        m(f"movers/stone_{i + 1}", "yard", p)
    m("final_trigger_spot", "front_yard", (-1.0, 0.0, -9.0))
    m("final_points/player_stop", "front_yard", (-1.0, 0.0, -10.5), 180.0)
    m("final_points/dornak_arrival", "front_yard", (2.5, 0.0, -8.0), 270.0)
    m("final_points/camera", "front_yard", (-1.0, 1.7, -13.0), 0.0)
    m("player_double_spot", "front_yard", (-1.0, 0.0, -11.5), 0.0)
    m("end_panel_spot", "front_yard", (-1.0, 1.6, -15.0), 0.0)

    m("doll_field/start_line", "field", (-1.0, 0.0, -8.0), 90.0)
    m("doll_field/finish_line", "field", (14.5, 0.0, -5.0), 90.0)
    m("doll_field/doll", "field", (16.0, 0.0, -4.0), 250.0)
    m("doll_field/guard", "field", (17.5, 0.0, -6.0), 250.0)

    m("car_spot", "garage", (16.0, 0.0, 2.5), 180.0)
    m("car/driver_door_spot", "garage", (14.9, 0.0, 2.4), 90.0)
    m("car/seat_spot", "garage", (15.6, 1.1, 2.4), 180.0, solid_ok=("car_placeholder_cabin",))
    m("car/pedal_spot", "garage", (15.6, 0.6, 1.6), 180.0, solid_ok=("car_placeholder_body",))
    m("car/filler_neck_spot", "garage", (16.95, 0.9, 4.2), 90.0)
    m("garage_door_button_spot", "garage", (12.25, 1.2, -1.2), 90.0)
    m("road/car_exit_spot", "road", (16.0, 0.0, -3.5), 180.0)
    m("road/obstacle_1", "road", (16.0, 0.0, -10.0))
    m("road/obstacle_2", "road", (15.2, 0.0, -17.0))
    m("road/obstacle_3", "road_finish", (24.0, 0.0, -26.8))
    m("road/bend_trigger_spot", "road_bend", (17.0, 0.0, -25.0))
    m("road/finish_trigger_spot", "road_finish", (28.0, 0.0, -26.0), 90.0)


def place_door_spots(level):
    for d in level.doors:
        level.marker(f"door_spots/{d.name}", d.rooms[0] if not level.rooms[d.rooms[0]].outdoor else d.rooms[1],
                     d.position, d.yaw)


def place_volumes(level):
    for r in level.rooms.values():
        level.volume(f"volumes/{r.name}", r.name, r.interior, r.floor_y, r.ceiling_y)
