import { Icon } from "../components/Icon";
import { isJsonObject } from "../lib/json";
import type { Task } from "../model";
import type { DueLabel } from "./due";

const ORIGIN_TAGS = new Map([
  ["webhook", "webhook"],
  ["automation", "rule"],
  ["ai", "ai"],
]);

export function CardMeta({ task, due }: { task: Task; due: DueLabel }) {
  const origin = ORIGIN_TAGS.get(task.via ?? "");
  const byAi = task.via === "ai" || (isJsonObject(task.meta) && task.meta.ai === true);

  return (
    <div class="card-meta">
      <span class="src truncate" dir="auto">
        {task.sourceLabel}
      </span>
      <span class="sep">·</span>
      <span class={`due due-${due.tone}`}>{due.text}</span>
      {origin && (
        <>
          <span class="sep">·</span>
          <span class={`via via-${origin}`}>{origin}</span>
        </>
      )}
      {byAi && (
        <>
          <span class="sep">·</span>
          <span class="via via-ai">
            <Icon name="sparkle" size={10} /> AI
          </span>
        </>
      )}
    </div>
  );
}
