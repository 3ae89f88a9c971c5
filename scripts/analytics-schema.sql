-- The table every analytics service uploads its events to: one row per event, one column naming the
-- service. ReplacingMergeTree keyed by the event id keeps one row per id, so a batch sent twice (a crash
-- between the insert and its acknowledgement) counts once in every query made with FINAL.
CREATE TABLE IF NOT EXISTS relaykick_events
(
    event_id String,
    service String,
    time_ms Int64,
    kind String,
    name String,
    level Int64,
    payload String
)
ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(toDateTime(intDiv(time_ms, 1000)))
ORDER BY event_id
