import { expect, test, vi } from "vitest";
import { coalesce } from "./coalesce";

test("a burst costs the run under way and one after it, and a later call runs again", async () => {
  const work = vi.fn(async () => {});
  const request = coalesce(work);

  await Promise.all(Array.from({ length: 50 }, request));
  expect(work).toHaveBeenCalledTimes(2);

  await request();
  expect(work).toHaveBeenCalledTimes(3);
});
