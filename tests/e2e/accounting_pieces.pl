#!/usr/bin/perl
# Cuts and rewrites accounting data files for the merge tests of orvane_merge_test.sh.
#   pieces FILE OUT F1 F2 ...  consecutive pieces OUT.1, OUT.2, ... cut near the fractions
#   overlap FILE OUT F1 F2     OUT.1 from the start to near F2, OUT.2 from near F1 to the end
#   servers FILE OUT           OUT.1 and OUT.2: each station's sessions alternately on one
#                              and the other, the other records on the first
#   shift FILE OUT YEARS       every plausible year moved on by YEARS
# A cut falls only before a record with a plausible time stamp later, to the second, than
# every record before it, so no second is split between two pieces.
use strict;
use warnings;

my ($mode, $file, $out, @args) = @ARGV;
open(my $in, '<:raw', $file) or die "$file: $!";
my $data = do { local $/; <$in> };

# Each record: [offset, length, type, plausible, key of its time, node address].
my @records;
for (my $at = 0; $at + 22 <= length $data;) {
  my $type = ord(substr($data, $at + 21, 1));
  my $length = ($type >= 3 && $type <= 5) ? 32 : ($type == 6 || $type == 8 || $type == 9) ? 28 : 22;
  my @stamp = unpack('C6', substr($data, $at + 6, 6));
  my $plausible = $stamp[0] >= 93 && $stamp[1] >= 1 && $stamp[1] <= 12 && $stamp[2] >= 1 &&
    $stamp[2] <= 31 && $stamp[3] <= 24 && $stamp[4] <= 60 && $stamp[5] <= 60;
  my @time = ($type == 8 || $type == 9) ? unpack('C6', substr($data, $at + 22, 6)) : @stamp;
  push @records, [$at, $length, $type, $plausible, sprintf('%03d' . '%02d' x 5, @time),
    substr($data, $at + 26, 6)];
  $at += $length;
}

sub bytes_of { my ($from, $to) = @_; join '', map { substr($data, $_->[0], $_->[1]) } @records[$from .. $to - 1] }

sub write_file {
  my ($name, $bytes) = @_;
  open(my $fh, '>:raw', $name) or die "$name: $!";
  print $fh $bytes;
  close $fh;
}

# The first record index at or after the fraction where a cut may fall.
sub cut_near {
  my ($fraction) = @_;
  my $latest = '';
  for my $i (0 .. $#records) {
    my $r = $records[$i];
    next unless $r->[3];
    return $i if $i >= $fraction * @records && $r->[4] gt $latest;
    $latest = $r->[4] if $r->[4] gt $latest;
  }
  die "no cut near $fraction";
}

if ($mode eq 'pieces') {
  my @cuts = (0, (map { cut_near($_) } @args), scalar @records);
  write_file("$out." . ($_ + 1), bytes_of($cuts[$_], $cuts[$_ + 1])) for 0 .. $#cuts - 1;
} elsif ($mode eq 'overlap') {
  write_file("$out.1", bytes_of(0, cut_near($args[1])));
  write_file("$out.2", bytes_of(cut_near($args[0]), scalar @records));
} elsif ($mode eq 'servers') {
  my (%server, @bytes);
  for my $r (@records) {
    my $to = 0;
    if ($r->[3] && ($r->[2] == 3 || $r->[2] == 4)) {
      $server{$r->[5]} = 1 - ($server{$r->[5]} // 1) if $r->[2] == 3;
      $to = $server{$r->[5]} // 0;
    }
    $bytes[$to] .= substr($data, $r->[0], $r->[1]);
  }
  write_file("$out.1", $bytes[0]);
  write_file("$out.2", $bytes[1]);
} elsif ($mode eq 'shift') {
  for my $r (@records) {
    my @places = ($r->[0] + 6);
    push @places, $r->[0] + 22 if $r->[2] == 8 || $r->[2] == 9;
    for my $at (@places) {
      my $year = ord(substr($data, $at, 1));
      substr($data, $at, 1) = chr($year + $args[0]) if $year >= 93 && $year + $args[0] < 256;
    }
  }
  write_file($out, $data);
} else {
  die "unknown mode $mode";
}
