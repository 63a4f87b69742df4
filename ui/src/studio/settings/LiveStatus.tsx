import { classes } from "../../lib/classes";

type Props = {
  ok: boolean;
  bad: boolean;
  children: string;
};

/** Says whether something that runs in the background is working. */
export function LiveStatus({ ok, bad, children }: Props) {
  return (
    <p class={classes("shortcut-status hint", ok ? "ok" : bad && "bad")} role="status">
      <span class="live-dot" />
      {children}
    </p>
  );
}
