import type { LogEntry } from "../../model";
import "../../components/Chip.css";
import { Icon } from "../../components/Icon";
import { classes, variantClass } from "../../lib/classes";
import { dateFormat, isDate } from "../../lib/format";

const formatMoment = dateFormat({
  year: "numeric",
  month: "short",
  day: "numeric",
  hour: "2-digit",
  minute: "2-digit",
  second: "2-digit",
});

export function ActivityRow({ entry: { at, kind, ok, title, detail } }: { entry: LogEntry }) {
  return (
    <li class={classes("activity-row", !ok && "bad")}>
      <span class={classes("chip act-kind", variantClass("k", kind))}>
        {kind === "ai" && <Icon name="sparkle" size={11} />}
        <span class="truncate">{kind === "ai" ? "AI" : kind}</span>
      </span>
      <div class="grow">
        <p class="activity-title" dir="auto">
          {title}
        </p>
        {detail && (
          <p class="activity-detail selectable" dir="auto">
            {detail}
          </p>
        )}
        <div class="activity-foot row">
          {!ok && <span class="hint error">Failed</span>}
          <time
            class="activity-time"
            dateTime={isDate(at) ? new Date(at).toISOString() : undefined}
          >
            {formatMoment(at)}
          </time>
        </div>
      </div>
    </li>
  );
}
