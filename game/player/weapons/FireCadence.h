#pragma once
// When the next automatic shot may go: at most one shot per frame, and shots strictly more than
// one interval apart. While the trigger stays held the schedule advances by whole intervals from
// the previous shot, not from the frame that fired it, so the rate of fire does not depend on
// the frame rate (600 rounds per minute give 10 shots a second at 30 and at 60 frames per
// second). A shot later than one frame after its time (a pause, a reload, another weapon's
// schedule) starts the schedule again from itself, so no shot follows it sooner than a frame
// short of the interval.
//
//   float interval = FireCadence::Interval(weapon.GetRateOfFire(), fireRateMultiplier);
//   if (cadence.Ready(now, interval)) { cadence.Shot(now, interval, frame); weapon.Fire(1.0f); }
namespace horde {

class FireCadence {
public:
    // 60 / rounds per minute / multiplier; infinity (never fires) for a non-positive or NaN rate
    // or multiplier.
    static float Interval(float roundsPerMinute, float multiplier = 1.0f);

    // True when more than `interval` seconds passed since the scheduled time of the last shot.
    bool Ready(float now, float interval) const;
    // Records a shot fired at `now`, in a frame of `frameTime` seconds.
    void Shot(float now, float interval, float frameTime);
    // Forgets the schedule (the next Ready only tests against the last shot's own time).
    void Reset() { lastShotTime_ = -1e9f; }

    // Scheduled time of the last shot.
    float lastShotTime() const { return lastShotTime_; }

private:
    float lastShotTime_ = -1e9f;
};

} // namespace horde
